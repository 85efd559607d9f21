// What the engine needs to know of the turtle set. The page and the turtles
// live in the world library, which implements this interface.
#pragma once

#include <cstdint>

namespace vidoka::engine {

struct TTurtleState {
  double X = 0.0;
  double Y = 0.0;
  int32_t Heading = 0;
};

class TTurtleWorld {
 public:
  virtual ~TTurtleWorld() = default;

  // The first turtle in list order whose Active flag is set and, when
  // `filter` is not 0, whose Number equals it. False when there is none.
  virtual bool FirstAddressed(int32_t filter, TTurtleState& out) const = 0;
};

}  // namespace vidoka::engine
