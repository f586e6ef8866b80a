#pragma once
// The plug-in host: finds the plug-in libraries below the program folder, loads them, keeps them
// in load order (index = the tag of the plug-in's menu entry), calls them and frees them. No
// widgets: the window adds the menu entries and passes its native window id. Contract and
// search rules: docs/plugins.md and plugins/include/tunedeck_plugin.h.
#include "platform/core/Error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLibrary;

namespace player {

// EDLLLoadError: a plug-in could not be loaded ("装载<path>失败") or registered ("初始化失败").
class PluginLoadError : public platform::Error {
public:
    using Error::Error;
};

class PluginHost {
public:
    // Called while a plug-in registers, with its index and caption, to add its menu entry; an
    // error thrown here counts as the plug-in failing to initialise.
    using AddMenuEntry = std::function<void(int tag, const QString& caption)>;

    PluginHost();
    ~PluginHost(); // frees what freeAll has not
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // LoadPlugIns: every library found below programFolder, in search order. Throws
    // PluginLoadError at the first failure; the plug-ins before it stay loaded and listed, and a
    // library that loaded but failed to register stays loaded, unlisted, until the program ends.
    void load(const QString& programFolder, const AddMenuEntry& addMenuEntry = {});

    int count() const { return static_cast<int>(plugins_.size()); }
    QString caption(int tag) const;
    QStringList captions() const;
    // The file each listed plug-in was loaded from.
    QString fileName(int tag) const;

    // Calls the plug-in's ShowDLLForm with the window id and its caption (null when empty);
    // false when it returned false or has none. Throws ListIndexError for an unknown tag.
    bool show(int tag, std::uintptr_t applicationWindow);

    // FreePlugIns: empties the list and unloads the plug-ins in list order. Asked while a
    // plug-in's ShowDLLForm runs (the window closing from inside its modal loop), the unloading
    // waits until that call has returned, so no library goes away under its own code.
    void freeAll();

private:
    struct Plugin;
    void unloadFreed();

    std::vector<std::unique_ptr<Plugin>> plugins_;
    std::vector<std::unique_ptr<Plugin>> freed_; // out of the list, not yet unloaded
    int runningCalls_ = 0;
    // Loaded but never registered: kept loaded, never freed.
    std::vector<std::unique_ptr<QLibrary>> stranded_;
};

} // namespace player
