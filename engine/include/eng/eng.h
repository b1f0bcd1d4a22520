// The whole engine stand-in.
#pragma once
#include "eng/action.h"
#include "eng/armature.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/node.h"
#include "eng/ref.h"
#include "eng/render.h"
#include "eng/resources.h"
#include "eng/scheduler.h"
#include "eng/types.h"
#include "eng/widgets.h"
