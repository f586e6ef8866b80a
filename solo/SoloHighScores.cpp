/*
 * Holds the high-score table in memory and moves it from and to the registry store. The store
 * calls go through useStore(), where a platform::Error ends and becomes a report, so the game goes
 * on with the table it has.
 */
#include "solo/SoloHighScores.h"

#include "platform/core/Error.h"
#include "platform/registry/Registry.h"
#include "solo/HighScoreStore.h"

namespace solo {

namespace {

// %1: the registry store's file.
const char* const CannotRead
    = "无法从注册表存储文件 %1 读取高分榜。这次游戏的高分只记在内存里，退出后不会保留；"
      "请检查这个文件和它所在文件夹的读写权限。";
const char* const CannotSave
    = "无法把高分榜保存到注册表存储文件 %1。这次游戏的高分只记在内存里，退出后不会保留；"
      "请检查这个文件和它所在文件夹的读写权限。";

} // namespace

SoloHighScores::SoloHighScores(Report report)
    : report_(std::move(report))
{
}

// Reading and saving share failureReported_, so after one reported failure later ones are silent.
// A notice returned by a call that succeeded is still reported.
template<class StoreCall> void SoloHighScores::useStore(const char* failureText, StoreCall&& call)
{
    std::optional<platform::Error> notice;
    try {
        notice = call();
    } catch (const platform::Error& e) {
        if (failureReported_)
            return;
        failureReported_ = true;
        report_(
            platform::withCause(QString::fromUtf8(failureText).arg(platform::registryStorePath()), e.text()));
        return;
    }
    // A broken store set aside is news of its own.
    if (notice)
        report_(notice->text());
}

void SoloHighScores::load()
{
    useStore(CannotRead, [] { return initHighScores(); });
    useStore(CannotRead, [this] { return loadHighScores(table_); });
}

void SoloHighScores::enter(int place, ScoreEntry entry)
{
    // Inserted before saving, so the entry stays in the table when the store fails.
    table_.insert(place, std::move(entry));
    useStore(CannotSave, [this] { return saveHighScores(table_); });
}

} // namespace solo
