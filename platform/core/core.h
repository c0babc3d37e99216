// The public face of the scene run time. Code outside platform/core includes this header.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/dispatch.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/object_ref.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/system.h"
#include "platform/core/time.h"
