/*
 * Moves the object out to the top level, once only.
 */
#include "effects/UnparentOnStart.h"

#include "platform/core/Transform.h"

void UnparentOnStart::OnFirstFrame() { GetTransform().SetParent(nullptr, true); }
