// The class registry: every behaviour class that scenes, controls, delayed calls, animation events
// or the script driver can reach registers here its name, its fields, its no-argument operations
// and its routine names. Registration sits beside the class, in a static Describe():
//
//   class Spinner : public ql::BehaviourOf<Spinner> {
//    public:
//     float speed = 30;
//     void Reverse();
//     static void Describe(ql::ClassBuilder<Spinner>& c) {
//       c.Field("speed", &Spinner::speed).Op<&Spinner::Reverse>("Reverse");
//     }
//   };
//   registry.Add<Spinner>("Spinner");   // in the room's Register...Classes(ClassRegistry&)
#pragma once

#include <cfloat>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/dispatch.h"
#include "platform/core/object.h"
#include "platform/core/string_map.h"
#include "platform/data/value.h"

namespace ql {

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  bool isArray = false;
  bool classWide = false;  // a static: one value for the whole class
  // Floats and each element of vectors: files and scripts giving a value outside are refused.
  float min = -FLT_MAX, max = FLT_MAX;
  std::type_index componentType = typeid(void);  // for FieldKind::Component
  bool (*accepts)(const Behaviour&) = nullptr;   // for FieldKind::Component: is it of that class?
  // Scalars: read and write one value. Arrays: Resize, then Set element by element.
  std::function<Value(const Behaviour*, size_t)> get;
  std::function<void(Behaviour*, size_t, const Value&)> set;
  std::function<size_t(const Behaviour*)> size;    // arrays only
  std::function<void(Behaviour*, size_t)> resize;  // arrays only
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Behaviour>()> create;
  // The same, for scene builds in what destroyed ones left (Engine::AttachBuilt).
  BehaviourMaker maker;
  std::vector<FieldInfo> fields;
  StringMap<void (*)(Behaviour&)> operations;
  StringMap<Routine (*)(Behaviour&)> routines;
  // Operations keep the order they were declared in, for documentation and error messages.
  std::vector<std::string> operationOrder;

  const FieldInfo* FindField(std::string_view field) const;
  bool HasOperation(std::string_view op) const { return operations.find(op) != operations.end(); }
};

template <class T>
class ClassBuilder;

class ClassRegistry {
 public:
  static ClassRegistry& Global();

  template <class T>
  ClassInfo& Add(std::string_view name);

  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* Find(std::type_index type) const;
  const ClassInfo* FindOf(const Behaviour& b) const { return Find(typeid(b)); }
  const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }

 private:
  ClassInfo& Insert(std::unique_ptr<ClassInfo> info);
  std::vector<std::unique_ptr<ClassInfo>> classes_;
  StringMap<ClassInfo*> byName_;
  std::unordered_map<std::type_index, ClassInfo*> byType_;
};

namespace detail {

template <class M>
struct FieldTraits;
template <>
struct FieldTraits<int32_t> {
  static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
  static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct FieldTraits<Vec2> {
  static constexpr FieldKind kind = FieldKind::Vec2;
};
template <>
struct FieldTraits<Vec3> {
  static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct FieldTraits<Color> {
  static constexpr FieldKind kind = FieldKind::Color;
};
template <>
struct FieldTraits<ObjectRef> {
  static constexpr FieldKind kind = FieldKind::Object;
};
template <>
struct FieldTraits<TemplateRef> {
  static constexpr FieldKind kind = FieldKind::Template;
};
template <class C>
struct FieldTraits<Ref<C>> {
  static constexpr FieldKind kind = FieldKind::Component;
};

template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
  using Elem = E;
};

template <class M>
Value ToValue(const M& m) {
  if constexpr (std::is_same_v<M, TemplateRef>)
    return m.ref;
  else if constexpr (FieldTraits<M>::kind == FieldKind::Component)
    return m.object();
  else
    return m;
}

// Component references are set from an object: the first component of the field's type on it.
template <class M>
void FromValue(M& m, const Value& v) {
  if constexpr (std::is_same_v<M, TemplateRef>) {
    m.ref = std::get<ObjectRef>(v);
  } else if constexpr (FieldTraits<M>::kind == FieldKind::Component) {
    Object* o = std::get<ObjectRef>(v).get();
    using C = std::remove_pointer_t<decltype(m.get())>;
    m = o ? o->template Get<C>() : nullptr;
  } else if constexpr (std::is_same_v<M, float>) {
    if (auto* i = std::get_if<int32_t>(&v))
      m = static_cast<float>(*i);
    else
      m = std::get<float>(v);
  } else {
    m = std::get<M>(v);
  }
}

template <class M>
auto ComponentAccepts() -> bool (*)(const Behaviour&) {
  if constexpr (FieldTraits<M>::kind == FieldKind::Component) {
    using C = std::remove_pointer_t<decltype(std::declval<M>().get())>;
    return [](const Behaviour& b) { return dynamic_cast<const C*>(&b) != nullptr; };
  } else {
    return nullptr;
  }
}

template <class M>
std::type_index ComponentType() {
  if constexpr (FieldTraits<M>::kind == FieldKind::Component) {
    using C = std::remove_pointer_t<decltype(std::declval<M>().get())>;
    return typeid(C);
  } else {
    return typeid(void);
  }
}

}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  // `member` may belong to a base class of T (a shared contract's fields, named per class).
  template <class M, class C>
  ClassBuilder& Field(std::string_view name, M C::*baseMember) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the class or a base of it");
    M T::*member = baseMember;
    FieldInfo f = MakeField<M>(name);
    if constexpr (detail::IsVector<M>::value) {
      using E = typename detail::IsVector<M>::Elem;
      f.get = [member](const Behaviour* b, size_t i) {
        return detail::ToValue<E>((static_cast<const T*>(b)->*member)[i]);
      };
      f.set = [member](Behaviour* b, size_t i, const Value& v) {
        detail::FromValue<E>((static_cast<T*>(b)->*member)[i], v);
      };
      f.size = [member](const Behaviour* b) { return (static_cast<const T*>(b)->*member).size(); };
      f.resize = [member](Behaviour* b, size_t n) { (static_cast<T*>(b)->*member).resize(n); };
    } else {
      f.get = [member](const Behaviour* b, size_t) { return detail::ToValue<M>(static_cast<const T*>(b)->*member); };
      f.set = [member](Behaviour* b, size_t, const Value& v) { detail::FromValue<M>(static_cast<T*>(b)->*member, v); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // The range of the field declared last (floats and vector elements), e.g. sizes that reach
  // the physics libraries: .Field("radius", &Circle::radius).Range(0, PhysicalLimits::kSize).
  ClassBuilder& Range(float min, float max) {
    info_.fields.back().min = min;
    info_.fields.back().max = max;
    return *this;
  }

  // `Fn` (a no-argument member function of T) runs after the field declared last is written
  // through the class's fields (scene files, the script driver), e.g. to forget what was worked
  // out from it.
  template <auto Fn>
  ClassBuilder& AfterSet() {
    FieldInfo& f = info_.fields.back();
    f.set = [set = std::move(f.set)](Behaviour* b, size_t i, const Value& v) {
      set(b, i, v);
      (static_cast<T*>(b)->*Fn)();
    };
    if (f.resize)
      f.resize = [resize = std::move(f.resize)](Behaviour* b, size_t n) {
        resize(b, n);
        (static_cast<T*>(b)->*Fn)();
      };
    return *this;
  }

  // A class-wide (static) field: scenes may not set it; the script driver reads and writes it.
  template <class M>
  ClassBuilder& Static(std::string_view name, M* variable) {
    static_assert(!detail::IsVector<M>::value, "class-wide arrays are not supported");
    FieldInfo f = MakeField<M>(name);
    f.classWide = true;
    f.get = [variable](const Behaviour*, size_t) { return detail::ToValue<M>(*variable); };
    f.set = [variable](Behaviour*, size_t, const Value& v) { detail::FromValue<M>(*variable, v); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Fn is a no-argument member function of T or of a base of T.
  template <auto Fn>
  ClassBuilder& Op(std::string_view name) {
    info_.operations[std::string(name)] = [](Behaviour& b) { (static_cast<T&>(b).*Fn)(); };
    info_.operationOrder.emplace_back(name);
    return *this;
  }

  template <auto Fn>
  ClassBuilder& RoutineNamed(std::string_view name) {
    info_.routines[std::string(name)] = [](Behaviour& b) { return (static_cast<T&>(b).*Fn)(); };
    return *this;
  }

 private:
  template <class M>
  FieldInfo MakeField(std::string_view name) {
    FieldInfo f;
    f.name = std::string(name);
    if constexpr (detail::IsVector<M>::value) {
      using E = typename detail::IsVector<M>::Elem;
      f.isArray = true;
      f.kind = detail::FieldTraits<E>::kind;
      f.componentType = detail::ComponentType<E>();
      f.accepts = detail::ComponentAccepts<E>();
    } else {
      f.kind = detail::FieldTraits<M>::kind;
      f.componentType = detail::ComponentType<M>();
      f.accepts = detail::ComponentAccepts<M>();
    }
    return f;
  }
  ClassInfo& info_;
};

template <class T>
ClassInfo& ClassRegistry::Add(std::string_view name) {
  if (const ClassInfo* existing = Find(typeid(T))) return const_cast<ClassInfo&>(*existing);
  auto info = std::make_unique<ClassInfo>();
  info->name = std::string(name);
  info->type = typeid(T);
  info->create = [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); };
  info->maker = MakerOf<T>();
  ClassBuilder<T> builder(*info);
  T::Describe(builder);
  return Insert(std::move(info));
}

}  // namespace ql
