// Box2D's step reads the clock about ten times to fill b2World::GetProfile(), which nothing
// here reads. Debian's shared library calls its timer through the PLT, so these definitions
// in the program take the place of its own and the step reads no clock. Against a static
// Box2D (the web build) the archive's timer object, which holds nothing else, is then not
// pulled in.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
