/*
 * Shows a help file as a contents tree beside a browser. A topic becomes a chm: URL; setting it as
 * the browser's source makes loadResource() fetch the bytes from the shared ChmFile, and the
 * sourceChanged signal then moves the tree's selection to match. Tree clicks and page links both
 * end in setSource(), except that an anchor on the current page only scrolls and web or mail links
 * go to the desktop.
 */
#include "platform/help/HelpWindow.h"

#include "platform/core/DialogOwner.h"
#include "platform/text/Ansi.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QSplitter>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTreeWidget>

namespace platform::help {

namespace {

constexpr int localRole = Qt::UserRole;
const QString scheme = QStringLiteral("chm");

// UTF-8 is used if it is declared, or nothing is, and the bytes decode without error; the rest
// goes through fromAnsi(). So charset=gb2312 rules out UTF-8 even where the bytes would be valid
// in it.
QString pageText(const QByteArray& bytes)
{
    // Pages say their character set; ours are UTF-8, older ones the ANSI code page.
    static const QRegularExpression charset(
        QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_-]+)"), QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), 1024)));
    const QString declared = charset.match(head).captured(1).toLower();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if ((declared.isEmpty() || declared == QLatin1String("utf-8")) && !utf8.hasError())
        return text;
    return fromAnsi(bytes);
}

} // namespace

// "pages/second.html#volume" gives the path /pages/second.html and the fragment volume. Setting
// the parts one by one keeps a "?" in a file name from starting a query.
QUrl topicUrl(const QString& objectPath)
{
    QUrl url;
    url.setScheme(scheme);
    const qsizetype hash = objectPath.indexOf(QLatin1Char('#'));
    const QString path = hash < 0 ? objectPath : objectPath.left(hash);
    url.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    if (hash >= 0)
        url.setFragment(objectPath.mid(hash + 1));
    return url;
}

HelpBrowser::HelpBrowser(std::shared_ptr<const ChmFile> file, QWidget* parent)
    : QTextBrowser(parent)
    , file_(std::move(file))
{
    // A click now only emits anchorClicked, and HelpWindow::followLink() decides where it leads.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (name.scheme() != scheme)
        return {};
    const auto bytes = file_->read(name.path());
    // A missing page is replaced by a message, its path escaped because it lands in HTML; other
    // missing resources give an empty value.
    if (!bytes)
        return type == QTextDocument::HtmlResource
            ? QVariant(QStringLiteral("<p>The page %1 is not in this help file.</p>")
                           .arg(name.path().toHtmlEscaped()))
            : QVariant();
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
        return pageText(*bytes);
    return *bytes;
}

HelpWindow::HelpWindow(std::shared_ptr<const ChmFile> file, QWidget* parent)
    // Above a caller that stays on top, as a window of the caller's should be.
    : QWidget(parent, platform::ownedDialogFlags(parent ? parent->window() : nullptr, Qt::Window))
    , file_(std::move(file))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(file_->title().isEmpty() ? QStringLiteral("帮助") : file_->title());
    resize(760, 520);

    auto* splitter = new QSplitter(this);
    contents_ = new QTreeWidget(splitter);
    contents_->setObjectName(QStringLiteral("HelpContents"));
    contents_->setHeaderHidden(true);
    browser_ = new HelpBrowser(file_, splitter);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    contents_->setAccessibleName(QStringLiteral("目录"));
    browser_->setAccessibleName(QStringLiteral("帮助页面"));
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 540});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    if (const auto hhc = file_->read(file_->contentsFile()); hhc && !file_->contentsFile().isEmpty())
        addEntries(nullptr, parseSitemap(*hhc));
    contents_->expandAll();

    // Activation covers the keyboard, the click handler after it the mouse. A heading without a
    // page has an empty path and does nothing.
    connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QString local = item->data(0, localRole).toString();
        if (!local.isEmpty())
            showTopic(local);
    });
    connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QString local = item->data(0, localRole).toString();
        if (!local.isEmpty())
            showTopic(local);
    });
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { followLink(url); });
    // Connected after the tree is filled and before the first topic is shown, so that the opening
    // page gets selected too.
    connect(browser_, &QTextBrowser::sourceChanged, this,
        [this](const QUrl& url) { selectInContents(url.path()); });

    if (!file_->defaultTopic().isEmpty())
        showTopic(file_->defaultTopic());
}

// A null parent adds at the top level. The recursion goes no deeper than the nesting
// parseSitemap() allows.
void HelpWindow::addEntries(QTreeWidgetItem* parent, const std::vector<ContentsEntry>& entries)
{
    for (const ContentsEntry& e : entries) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
        item->setText(0, e.name.isEmpty() ? e.local : e.name);
        item->setData(0, localRole, e.local);
        addEntries(item, e.children);
    }
}

void HelpWindow::showTopic(const QString& objectPath)
{
    browser_->setSource(topicUrl(objectPath), QTextDocument::HtmlResource);
}

QString HelpWindow::currentTopic() const
{
    return browser_->source().path();
}

void HelpWindow::followLink(const QUrl& url)
{
    const QUrl target = browser_->source().resolved(url);
    if (target.scheme() == scheme) {
        if (target.path() == browser_->source().path() && target.hasFragment())
            browser_->scrollToAnchor(target.fragment());
        else
            browser_->setSource(target, QTextDocument::HtmlResource);
    } else if (target.scheme() == QLatin1String("https") || target.scheme() == QLatin1String("http")
        || target.scheme() == QLatin1String("mailto")) {
        QDesktopServices::openUrl(target);
    }
}

void HelpWindow::selectInContents(const QString& topic)
{
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        // topicUrl() brings the entry into the form of the page's path, adding a leading slash and
        // dropping an anchor. Several entries can therefore match one page, and the first is
        // taken. setCurrentItem() emits neither itemClicked nor itemActivated, so the page is not
        // loaded again.
        if (topicUrl((*it)->data(0, localRole).toString()).path() == topic) {
            contents_->setCurrentItem(*it);
            return;
        }
    }
}

} // namespace platform::help
