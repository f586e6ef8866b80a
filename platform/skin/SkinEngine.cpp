#include "platform/skin/SkinEngine.h"

#include "platform/skin/SkinStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QToolTip>

namespace platform::skin {

SkinEngine::SkinEngine(QObject* parent)
    : QObject(parent)
    , current_(std::make_shared<const Skin>(builtInSkin()))
    , plainStyleName_(QApplication::style()->name())
    , plainPalette_(QApplication::palette())
    , plainFont_(QApplication::font())
{
    install();
}

SkinEngine::~SkinEngine()
{
    if (active_ && qApp && !QCoreApplication::closingDown())
        uninstall();
}

bool SkinEngine::loadSkinFile(const QString& path)
{
    std::optional<Skin> skin = readSkinFile(path);
    if (!skin)
        return false;
    applySkin(std::move(*skin));
    return true;
}

void SkinEngine::applySkin(Skin skin)
{
    current_ = std::make_shared<const Skin>(std::move(skin));
    if (active_)
        install();
    emit skinChanged();
}

void SkinEngine::applyBuiltInSkin()
{
    applySkin(builtInSkin());
}

void SkinEngine::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (active_)
        install();
    else
        uninstall();
    emit skinChanged();
}

void SkinEngine::install()
{
    // The application takes the style and re-polishes every widget: the old style gives back
    // what it changed, the new one sets each kind's palette.
    // The palette goes first, so that windows the old style gives back resolve to the new one.
    const QPalette& palette = current_->palette(QStringLiteral("window"));
    QApplication::setPalette(palette);
    QApplication::setStyle(new SkinStyle(current_, plainPalette_, plainFont_));
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    const QFont* font = current_->font(QStringLiteral("window"));
    QApplication::setFont(font ? *font : plainFont_);
}

void SkinEngine::uninstall()
{
    QApplication::setPalette(plainPalette_);
    QApplication::setStyle(QStyleFactory::create(plainStyleName_));
    QApplication::setPalette(plainPalette_);
    QToolTip::setPalette(plainPalette_);
    QApplication::setFont(plainFont_);
}

} // namespace platform::skin
