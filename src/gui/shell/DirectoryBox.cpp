#include "gui/shell/DirectoryBox.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QStyle>

namespace hx {

DirectoryBox::DirectoryBox(QWidget *parent)
    : QLineEdit(parent),
      m_browse(new QAction(style()->standardIcon(QStyle::SP_DirOpenIcon), tr("Browse..."), this))
{
    m_browse->setObjectName(QStringLiteral("browseAction"));
    m_browse->setToolTip(tr("Browse for the folder"));
    addAction(m_browse, QLineEdit::TrailingPosition);
    connect(m_browse, &QAction::triggered, this, &DirectoryBox::browse);
    connect(this, &QLineEdit::returnPressed, this, &DirectoryBox::folderChosen);
}

void DirectoryBox::browse()
{
    const QString start = m_browseStart.isEmpty() ? text() : m_browseStart;
    const QString chosen = QFileDialog::getExistingDirectory(this, toolTip().simplified(), start);
    if (chosen.isEmpty())
        return;
    setText(QDir::toNativeSeparators(chosen));
    Q_EMIT folderChosen();
}

} // namespace hx
