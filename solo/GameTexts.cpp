/*
 * Holds the wording shown to the player and picks the lines that depend on the level. The fixed
 * texts are plain constants; the level texts sit in one table that the three lookup functions read
 * through RowFor, so they agree on which row a level gets. LevelUpMessage builds on that lookup to
 * make a complete sentence.
 */
#include "solo/GameTexts.h"

namespace solo::texts {

// A const at namespace scope is normally private to its source file; the extern declarations in
// the included header are what make these texts visible to others, so a new text must be declared
// there too.
const char* const Caption = "Stackora";
const char* const ScorePrefix = "得分: ";
const char* const Welcome = "欢迎来到搞笑Stackora的游戏世界！请按F3开始游戏";
const char* const GameStarted = "开始游戏,有什么不满可以提！";
const char* const Paused = "暂停，按F2继续。你想干什么？？？";
const char* const Continued = "继续……用心一点好不好！！！";
const char* const DesignMessage = "我有话说：";
const char* const Usage = "F1: 暂停 F2: 继续 F3: 开始";

const char* const GameOverCaption = "香蕉你个疤瘌";
const char* const GameOverPrefix = "失败呀！典型的失败!";
const char* const ReplayCaption = "赖皮";
const char* const ReplayQuestion = "你好赖皮！~!@#$%^&*……真的要重新开始本次游戏吗？";
const char* const CloseCaption = "气呼呼的问：";
const char* const CloseQuestion
    = "怎么回事呀，你这个人也太不用心了，玩个游戏都坐不住。怎么样？给我个面子好不好！玩完他同意吗？";
const char* const FarewellCaption = "恋恋不舍的";
const char* const Farewell
    = "什么还要走啊？我可真是舍不得你……~5555@_*看，眼睛都哭肿了，既然如此我就不强留了，下次记得来啊！";

const char* const NoMusicCaption = "提示";
const char* const NoMusic = "没有缺省音乐文件,想消除此提示请在运行程序后指定一个背景音乐文件！";

const char* const LoadedScorePrefix = "得分：";
const char* const SaveErrorCaption = "错误";
const char* const SaveFailed = "存储档案失败！";
const char* const SaveMissingPrefix = "档案文件";
const char* const SaveMissingSuffix = "不存在！";
const char* const LoadFailed = "读取档案失败！";

namespace {

struct LevelTexts {
    // Not a whole sentence: each one breaks off right before the level number, which
    // LevelUpMessage adds.
    const char* levelUp;
    const char* gameOver;
    const char* replay;
};

// Rows for levels 1..4, then the row for every other level.
constexpr LevelTexts Table[5] = {
    {"小伙子(姑娘)，不错嘛！祝贺你过了第", "同志，工夫不到家，回去修炼几年再说吧！", "你也太太太……过分了！"},
    {"哇噻！有进步！祝贺你过了第", "乖乖，不要灰心慢慢来！", "呵呵，你知道厉害了吧，多加练习吧！"},
    {"又拿好成绩了呵呵！快谢谢我的鼓励！祝贺你过了第", "你已经很不错了嘛，祝贺你哟……请客……",
        "打倒日本帝国主义！！！！"},
    {"你已经成仙了，可以升天了。祝贺你过了第", "你怎么现在才死呀，你早该死了……（偷着乐，哈哈哈哈~）",
        "呵呵，夹着尾巴逃跑了。。。"},
    {"哎，你这个人已经无药可救了。祝贺你过了第", "你已经无药可救了~~！下次不要在来了啦，烦不烦啊！",
        "你已经无药可救了~~！烦不烦啊你！！！！我都被你烦死了"},
};

const LevelTexts& RowFor(int level)
{
    // Levels count from 1 and rows from 0: level 3 takes row 2, while 0, -1 and 7 all take row 4.
    // The range check comes first, so no level can index outside the table.
    return Table[level >= 1 && level <= 4 ? level - 1 : 4];
}

} // namespace

const char* LevelUpText(int level)
{
    return RowFor(level).levelUp;
}
const char* GameOverText(int level)
{
    return RowFor(level).gameOver;
}
const char* ReplayText(int level)
{
    return RowFor(level).replay;
}

std::string LevelUpMessage(int level)
{
    // Level 2, for example, gives "哇噻！有进步！祝贺你过了第2关！". The number is the level passed in, also when
    // the text comes from the shared last row.
    return std::string(LevelUpText(level)) + std::to_string(level) + "关！";
}

// Adjacent literals join into one string, so the line breaks come only from the "\n" at the end of
// each piece; the last piece has none.
const char* const MemoText = "嘿，方块们正在后台排队，\n"
                             "一个个挺胸收腹，等你发令。\n"
                             "长条说它最能干，\n"
                             "正方块说它最稳重，\n"
                             "歪歪扭扭的那两个说：\n"
                             "我们只是长得有个性。\n"
                             "\n"
                             "规矩很简单：\n"
                             "排满一行，它们就集体下班；\n"
                             "堆到天花板，你就得下班。\n"
                             "左右键管挪窝，\n"
                             "上键管转身，\n"
                             "下键管催它快走，\n"
                             "Shift一按，直接躺平。\n"
                             "\n"
                             "分数越高，它们跑得越快，\n"
                             "跑快了别埋怨，\n"
                             "是你自己把它们惯坏的。\n"
                             "准备好了吗？\n"
                             "按F3，开工！";

} // namespace solo::texts
