#pragma once
// The fixture of the look's window tests: a window whose picture dialog answers with a file the
// test names, pictures written by the test, and the colour dialog's answers.
#include "platform/gdi/Color.h"
#include "platform/testing/TestSupport.h"
#include "solo/BackgroundPicture.h"
#include "solo/BufferedPaintBox.h"
#include "solo/tests/support/SoloWindowFixture.h"

#include <QColorDialog>
#include <QFile>
#include <optional>

namespace solo::testing {

using testing_support::messageBoxes;

inline TColor paletteColor(const QWidget* widget, QPalette::ColorRole role)
{
    return platform::fromQColor(widget->palette().color(role));
}

// A picture of four solid quadrants, so that a stretched copy keeps their colours inside them.
inline QImage quadrants(QColor topLeft, QColor topRight, QColor bottomLeft, QColor bottomRight)
{
    QImage image(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixelColor(
                x, y, y < 20 ? (x < 20 ? topLeft : topRight) : (x < 20 ? bottomLeft : bottomRight));
    return image;
}

class LookTest : public SoloWindowFixture {
public:
    void SetUp() override { messageBoxes().clear(); }

    // game.ini with these lines.
    void writeIni(const QByteArray& lines)
    {
        QFile ini(program.filePath(QStringLiteral("game.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Setting]\r\n" + lines);
    }
    // The picture dialog answers with `pickedFile` (empty: Cancel); pauses are noted.
    void makeLookWindow()
    {
        BricksoloOptions options;
        options.pickPicture = [this](QWidget*) {
            ++picks;
            pausedInPicker = !game().isRunning();
            return pickedFile;
        };
        makeWindow(std::move(options));
        // The note on the missing default music is not part of these tests.
        std::erase_if(messageBoxes().shown, [](const platform::MessageBoxRequest& r) {
            return r.text.startsWith(QStringLiteral("没有缺省音乐文件"));
        });
    }
    QString pictureFile(const char* name, const QImage& image, const char* format)
    {
        const QString path = program.filePath(QLatin1String(name));
        EXPECT_TRUE(image.save(path, format)) << name;
        return path;
    }
    QString brokenFile(const char* name)
    {
        const QString path = program.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8\xFF\xE0 this is no picture");
        return path;
    }
    BackgroundPicture* background() const { return control<BackgroundPicture>("BackImage"); }
    QWidget* panel() const { return control<QWidget>("PanelBack"); }
    BufferedPaintBox* paintBox() const { return control<BufferedPaintBox>("PaintBox"); }
    TColor boxPixel(int x, int y) const
    {
        return platform::fromQColor(paintBox()->buffer().pixelColor(x, y));
    }

    // The colour dialog's next answer: this colour, or Cancel; `opensAt` gets the colour it opened at.
    void answerColor(std::optional<TColor> color, TColor* opensAt = nullptr)
    {
        dialogs.then([=](QDialog& dialog) {
            auto& colors = static_cast<QColorDialog&>(dialog);
            if (opensAt)
                *opensAt = platform::fromQColor(colors.currentColor());
            if (!color) {
                colors.reject();
                return;
            }
            colors.setCurrentColor(platform::toQColor(*color));
            colors.accept();
        });
    }

    QString pickedFile;
    int picks = 0;
    bool pausedInPicker = false;
};

} // namespace solo::testing
