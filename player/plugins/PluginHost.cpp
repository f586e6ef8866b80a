/*
 * Loads plug-in libraries and owns them through three stages: listed in plugins_, where the index
 * is the menu tag; moved to freed_ when the list is emptied; or kept in stranded_ when
 * registration fails. Unloading happens at once, or when the last running show() returns.
 */
#include "player/plugins/PluginHost.h"

#include "player/plugins/PluginFiles.h"

#include <QLibrary>
#include <QStringDecoder>
#include <tunedeck_plugin.h>

namespace player {

struct PluginHost::Plugin {
    QString caption;
    QByteArray captionBytes; // the copy handed to ShowDLLForm, GB18030 as the plug-in gave it
    std::unique_ptr<QLibrary> module;
    TunedeckShowDllForm showProc = nullptr;
};

namespace {

QString fromGb18030(const QByteArray& bytes)
{
    QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
    return decoder(bytes);
}

} // namespace

PluginHost::PluginHost() = default;

PluginHost::~PluginHost()
{
    freeAll();
}

void PluginHost::load(const QString& programFolder, const AddMenuEntry& addMenuEntry)
{
    QStringList found;
    findFiles(programFolder, pluginNameText(), found);
    for (const QString& path : found) {
        auto plugin = std::make_unique<Plugin>();
        // The full path only: the loader never searches a library path or the current folder.
        plugin->module = std::make_unique<QLibrary>(path);
        if (!plugin->module->load())
            throw PluginLoadError(QStringLiteral("装载") + path + QStringLiteral("失败"));
        bool listed = false;
        try {
            auto getCaption = reinterpret_cast<TunedeckGetCaption>(plugin->module->resolve("GetCaption"));
            // The empty message never reaches the caller, because the catch below replaces it.
            if (!getCaption)
                throw PluginLoadError(QString());
            plugin->captionBytes = QByteArray(getCaption()); // copied at once; null counts as ""
            plugin->caption = fromGb18030(plugin->captionBytes);
            // A missing ShowDLLForm is no failure: the pointer stays null and show() returns
            // false.
            plugin->showProc = reinterpret_cast<TunedeckShowDllForm>(plugin->module->resolve("ShowDLLForm"));
            plugins_.push_back(std::move(plugin));
            listed = true;
            if (addMenuEntry)
                addMenuEntry(count() - 1, plugins_.back()->caption);
        } catch (...) {
            // Once listed, the entry belongs to the vector and plugin is empty, so it must be
            // taken back before its module is moved out.
            if (listed) {
                plugin = std::move(plugins_.back());
                plugins_.pop_back();
            }
            stranded_.push_back(std::move(plugin->module));
            throw PluginLoadError(QStringLiteral("初始化失败"));
        }
    }
}

QString PluginHost::caption(int tag) const
{
    if (tag < 0 || tag >= count())
        throw platform::ListIndexError(tag);
    return plugins_[tag]->caption;
}

QStringList PluginHost::captions() const
{
    QStringList out;
    for (const auto& plugin : plugins_)
        out.append(plugin->caption);
    return out;
}

QString PluginHost::fileName(int tag) const
{
    if (tag < 0 || tag >= count())
        throw platform::ListIndexError(tag);
    return plugins_[tag]->module->fileName();
}

bool PluginHost::show(int tag, std::uintptr_t applicationWindow)
{
    if (tag < 0 || tag >= count())
        throw platform::ListIndexError(tag);
    // Stays valid if freeAll() runs during the call, since moving the unique_ptr leaves the Plugin
    // where it is.
    const Plugin& plugin = *plugins_[tag];
    if (!plugin.showProc)
        return false;
    // Counts by scope, so a thrown exception lowers the count too. With two nested calls only the
    // outer one brings it to 0 and unloads.
    struct RunningCall {
        PluginHost& host;
        explicit RunningCall(PluginHost& h)
            : host(h)
        {
            ++host.runningCalls_;
        }
        ~RunningCall()
        {
            if (--host.runningCalls_ == 0)
                host.unloadFreed();
        }
    } running(*this);
    const char* caption = plugin.captionBytes.isEmpty() ? nullptr : plugin.captionBytes.constData();
    return plugin.showProc(applicationWindow, caption);
}

void PluginHost::freeAll()
{
    for (auto& plugin : plugins_)
        freed_.push_back(std::move(plugin));
    plugins_.clear();
    if (runningCalls_ == 0)
        unloadFreed();
}

void PluginHost::unloadFreed()
{
    // Destroying a QLibrary does not unload it, so this has to be asked for before the entries go.
    for (const auto& plugin : freed_)
        plugin->module->unload();
    freed_.clear();
}

} // namespace player
