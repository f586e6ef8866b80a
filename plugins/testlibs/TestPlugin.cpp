// A plug-in for the host's tests, built once per fixture with different definitions:
//   TEST_CAPTION (the caption's bytes), TEST_SHOW_RESULT, TEST_NO_GET_CAPTION, TEST_NO_SHOW,
//   TEST_THROWING_CAPTION.
// Beside the contract it exports probes the tests reach through the already loaded library.
// Plain C++ without Qt, so that unloading really unmaps it.
#include <tunedeck_plugin.h>

#include <stdexcept>
#include <string>

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

int showCalls = 0;
bool lastCaptionWasNull = false;
std::string lastCaption;
uintptr_t lastWindow = 0;
void (*unloadLog)(const char*) = nullptr;
void (*duringShow)() = nullptr;

[[gnu::destructor]] void reportUnload()
{
    if (unloadLog)
        unloadLog(TEST_CAPTION);
}

} // namespace

#ifndef TEST_NO_GET_CAPTION
TEST_EXPORT const char* GetCaption(void)
{
#ifdef TEST_THROWING_CAPTION
    throw std::runtime_error("no caption today");
#else
    return TEST_CAPTION;
#endif
}
#endif

#ifndef TEST_NO_SHOW
TEST_EXPORT bool ShowDLLForm(uintptr_t applicationWindow, const char* caption)
{
    ++showCalls;
    lastWindow = applicationWindow;
    lastCaptionWasNull = caption == nullptr;
    lastCaption = caption ? caption : "";
    if (duringShow)
        duringShow();
    return TEST_SHOW_RESULT;
}
#endif

TEST_EXPORT int TestShowCalls(void)
{
    return showCalls;
}

TEST_EXPORT bool TestLastCaptionWasNull(void)
{
    return lastCaptionWasNull;
}

TEST_EXPORT const char* TestLastCaption(void)
{
    return lastCaption.c_str();
}

TEST_EXPORT uintptr_t TestLastWindow(void)
{
    return lastWindow;
}

// Called with the caption when the library is unmapped.
TEST_EXPORT void TestSetUnloadLog(void (*log)(const char*))
{
    unloadLog = log;
}

// Called from inside ShowDLLForm, as a plug-in's modal loop would run the host's events.
TEST_EXPORT void TestSetDuringShow(void (*callback)())
{
    duringShow = callback;
}
