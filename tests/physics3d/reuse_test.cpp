// The 3D world keeps removed records, slots and compound shapes, and makes Bullet's objects anew
// in the bytes they used (World3D::KeepForReuse). The same scripted play in a world that keeps
// them and in one that makes everything new must give the same poses, velocities, activation,
// flags, broadphase proxies, contacts and trigger enters, step by step, bit for bit. So must the
// same play in a world that keeps still objects' boxes and velocities between steps
// (World3D::SkipStill) and in one where Bullet computes them again each step.
#include <set>
#include <sstream>

#include "physics3d_test_support.h"
#include "tests/lockstep.h"

namespace ql::test {
namespace {

class EnterLog3D : public BehaviourOf<EnterLog3D> {
 public:
  std::string* log = nullptr;
  void OnTriggerEnter3D(const Contact3D& c) override { *log += object().name() + ">" + c.other->name() + " "; }
};

void Bits(std::ostringstream& s, const btVector3& v) {
  for (int i = 0; i < 3; ++i) s << ' ' << BitsOf(v[i]);
}

enum Kind { kTile, kRubble, kTrigger, kTwoPart, kPusher, kKinds };

// One world and what it heard; every object is made, moved and removed by the same draws.
struct Side {
  Side(bool keep, bool skipStill) {
    physics = &engine.AddSystem(std::make_unique<Physics3D>());
    physics->world().KeepForReuse(keep);
    physics->world().SkipStill(skipStill);
  }

  Object& Make(int i, Random& draw) {
    const int kind = i % kKinds;
    Object& o = CreateCube(engine, "o" + std::to_string(i));
    o.SetPosition({draw.Range(-3.0f, 3.0f), draw.Range(0.5f, 4.0f), draw.Range(-3.0f, 3.0f)});
    if (kind == kRubble) {
      o.Add<Rigidbody3D>().mass = draw.Range(0.5f, 2.0f);
      o.SetLocalScale({draw.Range(0.3f, 1.2f), 0.3f, draw.Range(0.3f, 1.2f)});
    } else if (kind == kTrigger) {
      o.Get<BoxCollider3D>()->SetEnabled(false);
      auto& t = o.Add<SphereCollider3D>();
      t.radius = 0.6f;
      t.isTrigger = true;
    } else if (kind == kTwoPart) {  // a compound of two children, and a trigger riding it
      auto& s = o.Add<SphereCollider3D>();
      s.radius = 0.4f;
      s.center = {0.6f, 0, 0};
      auto& t = o.Add<BoxCollider3D>();
      t.size = {1.5f, 1.5f, 1.5f};
      t.isTrigger = true;
      o.Add<Rigidbody3D>();
    } else if (kind == kPusher) {
      o.Add<Rigidbody3D>().isKinematic = true;
    }
    o.Add<EnterLog3D>().log = &log;
    return o;
  }

  // Every collision object and every manifold, in Bullet's own order.
  std::string State() {
    std::ostringstream s;
    btDiscreteDynamicsWorld& w = physics->world().bullet();
    const btCollisionObjectArray& all = w.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
      const btCollisionObject& o = *all[i];
      const auto* proxy = static_cast<const Proxy3D*>(o.getUserPointer());
      s << (proxy ? proxy->object->name() : "?") << ' ' << o.getCollisionFlags() << ' ' << o.getActivationState() << ' '
        << o.getBroadphaseHandle()->m_uniqueId << ' ' << static_cast<const btDbvtProxy*>(o.getBroadphaseHandle())->stage
        << ' ' << o.getCollisionShape()->getShapeType();
      const btTransform& t = o.getWorldTransform();
      for (int r = 0; r < 3; ++r) Bits(s, t.getBasis()[r]);
      Bits(s, t.getOrigin());
      Bits(s, o.getInterpolationWorldTransform().getOrigin());
      if (const btRigidBody* b = btRigidBody::upcast(&o)) {
        Bits(s, b->getLinearVelocity());
        Bits(s, b->getAngularVelocity());
        Bits(s, b->getLocalInertia());
        s << ' ' << b->getInvMass() << ' ' << b->getDeactivationTime();
      }
      s << '\n';
    }
    btDispatcher& d = *w.getDispatcher();
    for (int i = 0; i < d.getNumManifolds(); ++i) {
      const btPersistentManifold& m = *d.getManifoldByIndexInternal(i);
      s << 'm' << m.getNumContacts();
      for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& p = m.getContactPoint(j);
        Bits(s, p.getPositionWorldOnB());
        Bits(s, p.m_normalWorldOnB);
        Bits(s, btVector3(p.getDistance(), p.m_appliedImpulse, p.getLifeTime()));
      }
      s << '\n';
    }
    return s.str();
  }

  Engine engine;
  Physics3D* physics;
  std::vector<Object*> objects;
  std::string log;
};

// The same draws on both sides for 900 frames; `kept` is the side whose storage is looked at.
void PlayInLockstep(Side& kept, Side& fresh) {
  Random draw(11);
  constexpr int kObjects = 25;
  auto both = [&](auto&& f) { OnBothSides(kept, fresh, draw, f); };
  both([&](Side& s, Random& d) {
    Object& floor = s.engine.CreateObject("floor");
    floor.Add<BoxCollider3D>().size = {12, 0.5f, 12};
    for (int i = 0; i < kObjects; ++i) s.objects.push_back(&s.Make(i, d));
  });
  int shows = 0;
  std::set<const btRigidBody*> bodies;  // where the kept side's rubble bodies have lived
  for (int frame = 0; frame < 900; ++frame) {
    both([&](Side& s, Random& d) {
      for (size_t i = 0; i < s.objects.size(); ++i) {
        Object*& o = s.objects[i];
        const float roll = d.Unit();
        if (!o) {
          if (roll < 0.05f) o = &s.Make(static_cast<int>(i), d);
          continue;
        }
        const int kind = static_cast<int>(i) % kKinds;
        if (roll > 0.995f) {
          s.engine.Destroy(*o);
          o = nullptr;
        } else if (roll >
                   (kind == kRubble ? 0.93f : 0.98f)) {  // hidden, or shown again somewhere else with another size
          o->SetActive(!o->activeSelf());
          if (o->activeSelf()) {
            if (kind == kRubble && &s == &kept) ++shows;
            o->SetPosition({d.Range(-3.0f, 3.0f), d.Range(1.0f, 4.0f), d.Range(-3.0f, 3.0f)});
            o->SetLocalScale({d.Range(0.3f, 1.2f), 0.3f, d.Range(0.3f, 1.2f)});
            if (auto* rb = o->Get<Rigidbody3D>(); rb && !rb->isKinematic) rb->SetVelocity({0, 0, 0});
          }
        } else if (roll > 0.97f && kind == kTwoPart) {  // one part of the compound goes or comes
          auto* part = o->Get<SphereCollider3D>();
          part->SetEnabled(!part->enabled());
        } else if (roll > 0.96f && kind == kTile) {  // a tile cut down: its shape is made again
          const Vec3 sc = o->localScale();
          o->SetLocalScale({std::max(0.3f, sc.x * 0.8f), sc.y, sc.z});
        } else if (roll < 0.5f && (kind == kTile || kind == kTrigger || kind == kPusher)) {
          const Vec3 p = o->position();
          o->SetPosition({p.x + d.Range(-0.1f, 0.1f), p.y, p.z + d.Range(-0.1f, 0.1f)});
        } else if (roll < 0.52f && kind == kRubble && o->activeSelf() && o->position().y < -5) {
          o->SetPosition({d.Range(-3.0f, 3.0f), 4, d.Range(-3.0f, 3.0f)});  // fell off: back up
        }
      }
      s.engine.RunFrame(Physics3D::kFixedStep);
    });
    ASSERT_EQ(kept.log, fresh.log) << "frame " << frame;
    ASSERT_EQ(kept.State(), fresh.State()) << "frame " << frame;
    for (size_t i = 0; i < kept.objects.size(); ++i)
      if (Object* o = kept.objects[i]; o && static_cast<int>(i) % kKinds == kRubble && o->activeSelf())
        if (const btRigidBody* b = kept.physics->world().BodyOf(*o->Get<Rigidbody3D>())) bodies.insert(b);
  }
  EXPECT_GT(shows, 20);
  EXPECT_LT(bodies.size(), static_cast<size_t>(shows) / 2) << "shown again in kept storage";
  EXPECT_NE(kept.log.find('>'), std::string::npos) << "triggers were met";
  EXPECT_NE(kept.State().find("m4"), std::string::npos) << "bodies rest on something";
  const auto& dbvt = static_cast<const btDbvtBroadphase&>(*kept.physics->world().bullet().getBroadphase());
  EXPECT_EQ(dbvt.m_updates_call,
            static_cast<const btDbvtBroadphase&>(*fresh.physics->world().bullet().getBroadphase()).m_updates_call);
}

TEST(Reuse3D, KeptBulletObjectsActExactlyAsNewOnes) {
  Side kept(true, true), fresh(false, true);
  PlayInLockstep(kept, fresh);
}

TEST(Reuse3D, StillObjectsSkippedActExactlyAsRecomputed) {
  Side skipping(true, true), recomputing(true, false);
  PlayInLockstep(skipping, recomputing);
}

}  // namespace
}  // namespace ql::test
