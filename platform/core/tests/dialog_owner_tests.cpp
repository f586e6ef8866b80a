// Boxes shown for real (no responder): whose window they are, whether they stay on top with it,
// where they open and whether they take the focus.
#include "platform/core/Application.h"
#include "platform/core/DialogOwner.h"
#include "platform/core/MessageBox.h"
#include "platform/testing/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

struct SeenBox {
    QWidget* owner = nullptr; // the box's parent widget
    QWindow* transientFor = nullptr;
    bool staysOnTop = false; // as the platform window was asked for
    QPoint centre;
    bool active = false;
};

// Lets the next box open as a real window, waits until it has the focus (or a bound passes),
// notes what it looks like and closes it with OK.
class RealBox {
public:
    RealBox()
        : saved_(platform::setMessageBoxResponder(nullptr))
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start();
        deadline_.start();
    }
    ~RealBox() { platform::setMessageBoxResponder(std::move(saved_)); }

    std::optional<SeenBox> seen;

private:
    void look()
    {
        QMessageBox* box = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<QMessageBox*>(widget); b && b->isVisible() && b->windowHandle())
                box = b;
        }
        if (!box)
            return;
        if (QApplication::activeWindow() != box && deadline_.elapsed() < 5000)
            return;
        SeenBox s;
        s.owner = box->parentWidget();
        s.transientFor = box->windowHandle()->transientParent();
        s.staysOnTop = box->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        s.centre = box->frameGeometry().center();
        s.active = QApplication::activeWindow() == box;
        seen = s;
        poll_.stop();
        box->accept();
    }

    platform::MessageBoxResponder saved_;
    QTimer poll_;
    QElapsedTimer deadline_;
};

std::unique_ptr<QWidget> shownWindow(bool onTop, QRect geometry, bool activate)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->setGeometry(geometry);
    window->show();
    if (activate) {
        window->activateWindow();
        EXPECT_TRUE(testing_support::waitUntil([&] { return QApplication::activeWindow() == window.get(); }));
    }
    return window;
}

struct OwnerCase {
    const char* name;
    bool onTop;
    bool active;
};

class ErrorBoxOwner : public ::testing::TestWithParam<OwnerCase> { };

// The standard error box is raised with no parent (an uncaught error): it must still belong to the
// window the user sees, or a window manager puts it below a topmost window.
TEST_P(ErrorBoxOwner, OpensOnTheShownWindowAboveItCentredAndFocused)
{
    const QRect geometry(200, 150, 500, 400);
    auto window = shownWindow(GetParam().onTop, geometry, GetParam().active);
    RealBox real;
    platform::showErrorBox(QStringLiteral("出错了"));
    ASSERT_TRUE(real.seen.has_value()) << "the box never showed";
    EXPECT_EQ(real.seen->owner, window.get());
    EXPECT_EQ(real.seen->transientFor, window->windowHandle());
    EXPECT_EQ(real.seen->staysOnTop, GetParam().onTop);
    EXPECT_LE((real.seen->centre - window->frameGeometry().center()).manhattanLength(), 4);
    EXPECT_TRUE(real.seen->active);
}

INSTANTIATE_TEST_SUITE_P(Windows, ErrorBoxOwner,
    ::testing::Values(OwnerCase {"TopmostActive", true, true}, OwnerCase {"PlainActive", false, true},
        OwnerCase {"TopmostNotActive", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBoxOwner, ParentInsideATopmostWindowGivesTheBoxToThatWindow)
{
    auto window = shownWindow(true, QRect(100, 100, 400, 300), true);
    auto* button = new QWidget(window.get());
    RealBox real;
    platform::messageBox(button, QStringLiteral("t"), QStringLiteral("x"), platform::MsgIcon::Warning);
    ASSERT_TRUE(real.seen.has_value());
    EXPECT_EQ(real.seen->owner, window.get());
    EXPECT_TRUE(real.seen->staysOnTop);
}

TEST(MessageBoxOwner, WithoutAnyWindowTheBoxStandsAlone)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        ASSERT_FALSE(w->isVisible()) << "a window of another test is still shown";
    EXPECT_EQ(platform::dialogOwner(nullptr), nullptr);
    RealBox real;
    platform::showErrorBox(QStringLiteral("x"));
    ASSERT_TRUE(real.seen.has_value());
    EXPECT_EQ(real.seen->owner, nullptr);
    EXPECT_FALSE(real.seen->staysOnTop);
}

// A box during start-up, before the main window is shown, must not create that window's native
// window: the window manager would then place it by its client area and the frame size is lost.
TEST(MessageBoxOwner, AHiddenWindowDoesNotOwnTheBox)
{
    QWidget hidden;
    auto* child = new QWidget(&hidden);
    EXPECT_EQ(platform::dialogOwner(child), nullptr);
    RealBox real;
    platform::messageBox(child, QStringLiteral("t"), QStringLiteral("x"), platform::MsgIcon::Warning);
    ASSERT_TRUE(real.seen.has_value());
    EXPECT_NE(real.seen->owner, &hidden);
    EXPECT_FALSE(hidden.testAttribute(Qt::WA_WState_Created));
}

// Other dialogs of the programs use the same two calls.
TEST(DialogOwner, AttachKeepsAParentInsideTheOwnerAndAddsTheTopmostHint)
{
    auto window = shownWindow(true, QRect(0, 0, 300, 200), false);
    auto* inner = new QWidget(window.get());
    QWidget dialog(inner, Qt::Dialog);
    platform::attachToOwner(dialog, platform::dialogOwner(inner));
    EXPECT_EQ(dialog.parentWidget(), inner);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.isWindow());

    QWidget loose;
    platform::attachToOwner(loose, window.get());
    EXPECT_EQ(loose.parentWidget(), window.get());
    EXPECT_TRUE(loose.isWindow());
    EXPECT_TRUE(loose.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

} // namespace

namespace {

// Standard buttons and Qt's dialogs read in Chinese beside the programs' Chinese menus.
TEST(QtTexts, StandardButtonsAreInChinese)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    const std::pair<QMessageBox::StandardButton, QString> expected[] = {
        {QMessageBox::Ok, QStringLiteral("确定")},
        {QMessageBox::Cancel, QStringLiteral("取消")},
        {QMessageBox::Yes, QStringLiteral("是")},
        {QMessageBox::No, QStringLiteral("否")},
    };
    for (const auto& [button, text] : expected) {
        QString shown = box.button(button)->text();
        shown.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&"))); // the mnemonic
        EXPECT_EQ(shown, text) << box.button(button)->text().toStdString();
    }
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
}

} // namespace
