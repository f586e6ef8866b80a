#pragma once

namespace solo {

// Waits the given milliseconds while window messages go on being processed.
void delayWithEvents(int ms);

} // namespace solo
