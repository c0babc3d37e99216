// The level meter's growth and decay bands. Kept apart from GameManager so the arithmetic can be
// tested on its own.
#pragma once

namespace quillop {

// One frame of growth: each band whose test passes on the running value adds
// frameTime / divisor; a step that would cross 10 ends on 10.
float GrowLevel(float level, float frameTime);
// One frame of decay: each band whose test passes subtracts frameTime / divisor; a step that
// would cross 0 ends on 0. A meter at exactly 0 does not decay.
float DecayLevel(float level, float frameTime);

}  // namespace quillop
