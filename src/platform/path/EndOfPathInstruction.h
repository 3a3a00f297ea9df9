#pragma once

#include <array>

#include "platform/core/FieldCodec.h"

namespace platform {

// What a place asked for past either end of a path becomes: t outside [0, 1]
// wraps round to the start (Loop), runs back and forth (Reverse) or holds at the
// nearer end (Stop). Within [0, 1] every mode gives the place itself.
enum class EndOfPathInstruction { Loop, Reverse, Stop };

constexpr std::array<EnumName<EndOfPathInstruction>, 3> NamesOf(EndOfPathInstruction) {
  return {{{EndOfPathInstruction::Loop, "loop"},
           {EndOfPathInstruction::Reverse, "reverse"},
           {EndOfPathInstruction::Stop, "stop"}}};
}

}  // namespace platform
