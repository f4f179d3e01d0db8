// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/HelpPages.h"

#include "gui/shell/CategoryChooser.h"
#include "gui/shell/HelpStrings.h"
#include "gui/shell/PageContext.h"
#include "gui/shell/SettingsStore.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QTextLayout>
#include <QtMath>
#include <QVBoxLayout>

namespace hx {
namespace {

// Pane widths of the two pages: as wide as the About page's lines and the Help page's chooser.
constexpr int kAboutWidth = 220;
constexpr int kHelpWidth = 220;

UrlOpener &urlOpener()
{
    static UrlOpener opener;
    return opener;
}

// The address as shown: a break is allowed after every "/" so that a long path wraps on the narrow page
// at its folders where it can.
QString wrappableAddress(const QUrl &address)
{
    QString text = address.toString();
    text.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    return text;
}

// Where a label's text stands: inside its frame and its margin.
QRect textRoom(const QLabel *label)
{
    const int margin = label->margin();
    return label->contentsRect().adjusted(margin, margin, -margin, -margin);
}

} // namespace

void setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}

bool openWebAddress(const QUrl &address)
{
    if (urlOpener())
        return urlOpener()(address);
    return QDesktopServices::openUrl(address);
}

QUrl defaultHomePage(const QString &programFolder)
{
    // Run from the build tree, the program has no installed README: the one its build made, or the
    // source tree's, goes with it.
    const QString buildTree = QDir::cleanPath(QStringLiteral(HX_BUILD_TREE));
    const QString programPath = QDir::cleanPath(programFolder);
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity pathCase = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity pathCase = Qt::CaseSensitive;
#endif
    const bool inBuildTree = programPath.compare(buildTree, pathCase) == 0 ||
                             programPath.startsWith(buildTree + QLatin1Char('/'), pathCase);
    if (inBuildTree) {
        for (const QString &readme : {QStringLiteral(HX_BUILD_README), QStringLiteral(HX_SOURCE_README)}) {
            if (!readme.isEmpty() && QFileInfo(readme).isFile())
                return QUrl::fromLocalFile(QDir::cleanPath(readme));
        }
    }

    // Where the package puts it first: beside hangarix.exe on Windows, under share/ elsewhere.
    const QDir folder(programFolder);
    const auto places = [&folder](const QString &name) {
        const QString beside = folder.filePath(name);
        const QString installed =
            QDir::cleanPath(folder.filePath(QStringLiteral("../share/doc/hangarix/") + name));
#ifdef Q_OS_WIN
        return QStringList{beside, installed};
#else
        return QStringList{installed, beside};
#endif
    };
    const QStringList page = places(QStringLiteral("README.html"));
    for (const QString &candidate : page + places(QStringLiteral("README.md"))) {
        if (QFileInfo(candidate).isFile())
            return QUrl::fromLocalFile(candidate);
    }
    return QUrl::fromLocalFile(page.first());
}

QUrl homePageAddress()
{
    const auto settings = SettingsStore::open();
    const QUrl stored(settings->value(settingsKeys::homePage).toString(), QUrl::StrictMode);
    if (stored.isValid() && !stored.scheme().isEmpty())
        return stored;
    return defaultHomePage(QCoreApplication::applicationDirPath());
}

LinkText::LinkText(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

qreal LinkText::layOut(QTextLayout &layout, int width) const
{
    // A break after a "/" (the text marks each with a zero-width space) where one falls on the line,
    // anywhere inside a name that has none.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font());
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(1, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

QStringList LinkText::lines() const
{
    QTextLayout layout(text());
    layOut(layout, textRoom(this).width());
    QStringList texts;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        texts.append(text().mid(line.textStart(), line.textLength()));
    }
    return texts;
}

int LinkText::heightForWidth(int width) const
{
    const QMargins frame = contentsMargins();
    QTextLayout layout(text());
    const qreal height = layOut(layout, width - frame.left() - frame.right() - 2 * margin());
    return qCeil(height) + frame.top() + frame.bottom() + 2 * margin();
}

QSize LinkText::sizeHint() const
{
    // Up to a modest width on one line; the page's layout gives the label its width and asks its height.
    const int extra = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    const int width =
        qMin(fontMetrics().horizontalAdvance(text()), 30 * fontMetrics().averageCharWidth()) + extra;
    return {width, heightForWidth(width)};
}

QSize LinkText::minimumSizeHint() const
{
    const int extra = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    const int width = 4 * fontMetrics().averageCharWidth() + extra;
    return {width,
            fontMetrics().height() + contentsMargins().top() + contentsMargins().bottom() + 2 * margin()};
}

void LinkText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect room = textRoom(this);
    QTextLayout layout(text());
    layOut(layout, room.width());
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, room.topLeft());
}

void LinkText::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

HelpPages::HelpPages(PageContext &host, QWidget *pgAbout, QWidget *pgHelp)
    : QObject(pgAbout), m_host(host), m_pgAbout(pgAbout), m_pgHelp(pgHelp), m_nt3(host.messagePanel().panel),
      m_imgLogo(host.messagePanel().logo), m_linkLabel(host.messagePanel().text)
{
    chsr = makeCategoryChooser(QStringLiteral("chsr"), helpStrings::helpCategories(), pgHelp);
    chsr->setCurrentRow(helpStrings::kIntroductionTopic);
    followScheme(chsr);
    auto *helpLayout = new QVBoxLayout(pgHelp);
    helpLayout->setContentsMargins(0, 0, 0, 0);
    helpLayout->addWidget(chsr); // as high as the page
    connect(chsr, &QListWidget::currentRowChanged, this, &HelpPages::chsrCatChange);

    homePage = homePageAddress();
    auto *maker = new QLabel(helpStrings::makerLine(), pgAbout);
    maker->setObjectName(QStringLiteral("JvStaticText1"));
    maker->setWordWrap(true);
    JvStaticText2 = new LinkText(wrappableAddress(homePage), pgAbout);
    JvStaticText2->setObjectName(QStringLiteral("JvStaticText2"));
    JvStaticText2->setWordWrap(true);
    JvStaticText2->setCursor(Qt::PointingHandCursor);
    JvStaticText2->setToolTip(tr("Click for Hangarix Home Page"));
    QFont underlined = JvStaticText2->font();
    underlined.setUnderline(true);
    JvStaticText2->setFont(underlined);
    JvStaticText2->setStyleSheet(QStringLiteral("color: blue;"));
    connect(JvStaticText2, &LinkText::clicked, this, &HelpPages::JvStaticText2Click);
    auto *version = new QLabel(helpStrings::versionLine(), pgAbout);
    version->setObjectName(QStringLiteral("JvStaticText3"));
    version->setWordWrap(true); // a large font breaks it rather than cutting it at the pane's edge
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);

    auto *aboutLayout = new QVBoxLayout(pgAbout);
    aboutLayout->setContentsMargins(8, 8, 8, 8);
    aboutLayout->setSpacing(8);
    aboutLayout->addWidget(maker);
    aboutLayout->addWidget(JvStaticText2);
    aboutLayout->addWidget(version);
    aboutLayout->addStretch(1);
}

void HelpPages::pgAboutClick()
{
    if (!m_host.mayLeavePage())
        return;
    m_host.activatePage(m_pgAbout);
    m_host.pageEntrySteps(m_nt3);
    m_host.setNavWidth(kAboutWidth);
    m_nt3->show();
    m_imgLogo->show();
    m_linkLabel->show();
    m_linkLabel->setText(helpStrings::helpTopic(helpStrings::kIntroductionTopic));
}

void HelpPages::pgHelpClick()
{
    if (!m_host.mayLeavePage())
        return;
    m_host.activatePage(m_pgHelp);
    m_host.pageEntrySteps(m_nt3);
    // The chooser fills the page, so the pane is as wide as the chooser. (Qt paints every window
    // double-buffered already.)
    m_host.setNavWidth(kHelpWidth);
    m_imgLogo->show();
    m_linkLabel->show();
    chsrCatChange();
}

void HelpPages::chsrCatChange()
{
    // With no category chosen the message area keeps its text.
    const int i = chsr->currentRow();
    if (i >= 0 && i < helpStrings::kTopicCount)
        m_linkLabel->setText(helpStrings::helpTopic(i));
}

void HelpPages::JvStaticText2Click()
{
    // Without a browser or file viewer (or one that will not start) the click would do nothing to see.
    if (!openWebAddress(homePage))
        m_host.showStatus(tr("Nothing on this system could open the home page: %1")
                              .arg(homePage.isLocalFile() ? QDir::toNativeSeparators(homePage.toLocalFile())
                                                          : homePage.toString()));
}

} // namespace hx
