#pragma once

namespace solo {

// Waits the given milliseconds while window messages go on being processed.
void Delay(int ms);

} // namespace solo
