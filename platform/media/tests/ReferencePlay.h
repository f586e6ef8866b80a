#pragma once
// The positive control of every "nothing more happens" check in the media tests: instead of
// sleeping, another device plays a short wave to its end through the same kind of sink, the
// GStreamer bus and the event loop. Once its end has been notified, pipelines have played for at
// least that long and whatever the code under test had posted before has been delivered, however
// slow the machine is.
namespace media_files {

void playReferenceToItsEnd();

} // namespace media_files
