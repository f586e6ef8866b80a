/* tunedeck plug-in contract: the one header a plug-in author includes.
 *
 * A plug-in is a shared library placed anywhere below the player's program folder whose file name
 * contains ".so" (".dll" on Windows). At start-up the player loads every such file by its full
 * path, calls GetCaption once and adds a menu entry with that text to its "插件中心" menu;
 * choosing the entry calls ShowDLLForm. Both run in the player's process, on its GUI thread.
 * The player unloads the library when its main window closes. The full contract, and what a
 * plug-in must not leave behind when it returns, is in docs/plugins.md.
 */
#ifndef TUNEDECK_PLUGIN_H
#define TUNEDECK_PLUGIN_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#if defined(_WIN32)
#define TUNEDECK_PLUGIN_EXPORT __declspec(dllexport)
#define TUNEDECK_PLUGIN_CALL __stdcall
#else
#define TUNEDECK_PLUGIN_EXPORT __attribute__((visibility("default")))
#define TUNEDECK_PLUGIN_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The menu entry's text: zero-terminated, GB18030 (code page 936). The player copies it at once
 * and never frees or keeps the pointer. Required: a library without it stops the loading. */
TUNEDECK_PLUGIN_EXPORT const char* GetCaption(void);

/* Shows the plug-in's window (modal or not, the plug-in's choice) and returns true when it did;
 * false makes the player say "打开窗体错误". applicationWindow is the native window id of the
 * player's main window; caption is the player's copy of the caption, or null when it is empty. */
TUNEDECK_PLUGIN_EXPORT bool TUNEDECK_PLUGIN_CALL ShowDLLForm(
    uintptr_t applicationWindow, const char* caption);

typedef const char* (*TunedeckGetCaption)(void);
typedef bool(TUNEDECK_PLUGIN_CALL* TunedeckShowDllForm)(uintptr_t applicationWindow, const char* caption);

#ifdef __cplusplus
}
#endif

#endif /* TUNEDECK_PLUGIN_H */
