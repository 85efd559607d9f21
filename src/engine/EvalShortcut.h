// The evaluator answers the commonest expression shape, "operand op operand"
// with + - * between numbers, without building and reducing an item list.
// It gives exactly what the general reduction gives; tests switch it off to
// compare the two.
#pragma once

namespace vidoka::engine {

void SetExpressionShortcut(bool enabled);

}  // namespace vidoka::engine
