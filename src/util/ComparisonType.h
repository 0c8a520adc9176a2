#pragma once

namespace Talvero {

// How an id is compared with a pattern (stored as an integer in editor data).
enum class ComparisonType { Match = 0, Contain = 1, StartsWith = 2, EndsWith = 3, NotEqual = 4 };

} // namespace Talvero
