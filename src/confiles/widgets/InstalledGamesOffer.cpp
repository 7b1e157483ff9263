/*
 * A dialog listing the copies of the game found on this computer, with folder, version and
 * file-state columns, the first row preselected. Each row keeps its directory, exactly as found,
 * in Qt::UserRole data. "Use This Copy", or activating a row, stores that directory in m_chosen
 * and accepts. "Look Elsewhere" rejects and leaves it empty. The dialog's size comes from the
 * font's metrics and the number of copies, capped by the screen.
 */
#include "confiles/widgets/InstalledGamesOffer.h"

#include "core/widgets/DialogPlacement.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

InstalledGamesOffer::InstalledGamesOffer(const FoundGames &found, QWidget *parent)
    : QDialog(parent), m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("frmGamesFound"));
    setWindowTitle(tr("Duke Nukem 3D Found"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (parent)
        setWindowIcon(parent->windowIcon());

    // The singular wording is used only when exactly one copy was found.
    auto *intro = new QLabel(found.copies.size() == 1
                                 ? tr("Zentrel found a copy of Duke Nukem 3D on this computer. Use it, or look for "
                                      "the game elsewhere?")
                                 : tr("Zentrel found these copies of Duke Nukem 3D on this computer. Choose the one "
                                      "to use, or look for the game elsewhere."),
                             this);
    intro->setWordWrap(true);
    // Makes the intro the list's label, so it is read out with the list.
    intro->setBuddy(m_list);

    m_list->setObjectName(QStringLiteral("lstCopies"));
    m_list->setAccessibleName(tr("Copies found"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({tr("Folder"), tr("Version"), tr("Files")});
    m_list->setTextElideMode(Qt::ElideMiddle);
    for (const InstalledCopy &copy : found.copies) {
        // Only the displayed text uses native separators; the UserRole data keeps the path as
        // found, and that is what chosenDirectory returns.
        const QString folder = QDir::toNativeSeparators(copy.directory);
        auto *row = new QTreeWidgetItem(m_list, {folder, versionText(copy.version), filesText(copy)});
        row->setData(0, Qt::UserRole, copy.directory);
        row->setToolTip(0, folder);
        // The files column fits its contents but may still be elided, so its full text is also
        // given as a tooltip.
        row->setToolTip(2, filesText(copy));
    }
    QHeaderView *header = m_list->header();
    // The folder column takes the leftover width; the version and files columns fit their
    // contents.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // With at least one copy, the first row is current, so Use works at once. With none there is
    // no row, and cmdUseCopy_Click does nothing.
    m_list->setCurrentItem(m_list->topLevelItem(0));

    auto *use = new QPushButton(tr("&Use This Copy"), this);
    use->setObjectName(QStringLiteral("cmdUseCopy"));
    use->setDefault(true);
    auto *elsewhere = new QPushButton(tr("&Look Elsewhere"), this);
    elsewhere->setObjectName(QStringLiteral("cmdLookElsewhere"));
    connect(use, &QPushButton::clicked, this, &InstalledGamesOffer::cmdUseCopy_Click);
    connect(elsewhere, &QPushButton::clicked, this, &QDialog::reject);
    // Activating a row acts like the Use button.
    connect(m_list, &QTreeWidget::itemActivated, this, &InstalledGamesOffer::cmdUseCopy_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_list, 1);
    // The note appears only when the search stopped before looking everywhere.
    if (found.stoppedEarly) {
        auto *stopped = new QLabel(tr("The search stopped before it had looked everywhere. If your copy is not "
                                      "listed, choose Look Elsewhere."),
                                   this);
        stopped->setObjectName(QStringLiteral("lblStoppedEarly"));
        stopped->setWordWrap(true);
        layout->addWidget(stopped);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(use);
    buttons->addWidget(elsewhere);
    layout->addLayout(buttons);

    // Wide enough for a store's folder names, which say which copy is which; never wider than
    // the screen.
    const QFontMetrics metrics(font());
    // Example: an average character width of 7 and a line height of 16 with 3 copies give 910 by
    // 240. Only up to 6 copies count, so 10 copies give 16 × 18 = 288.
    QSize size(metrics.averageCharWidth() * 130, metrics.height() * (12 + qMin(found.copies.size(), 6)));
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
    m_list->setFocus();
    centreOnScreen(this);
}

void InstalledGamesOffer::cmdUseCopy_Click()
{
    const QTreeWidgetItem *row = m_list->currentItem();
    // With no current row the dialog stays open.
    if (!row)
        return;
    m_chosen = row->data(0, Qt::UserRole).toString();
    accept();
}

QString InstalledGamesOffer::versionText(InstalledCopy::Version version)
{
    switch (version) {
    case InstalledCopy::Version::V13d:
        return tr("1.3d");
    case InstalledCopy::Version::V15:
        return tr("1.4/1.5");
    case InstalledCopy::Version::Unknown:
        break;
    }
    // Reached for Unknown, or for any value the switch does not return on.
    return tr("unknown");
}

QString InstalledGamesOffer::filesText(const InstalledCopy &copy)
{
    switch (copy.files) {
    case InstalledCopy::Files::Original:
        return tr("original");
    case InstalledCopy::Files::Changed:
        // Names the changed files, separated by commas.
        return tr("changed: %1").arg(copy.changed.join(QStringLiteral(", ")));
    case InstalledCopy::Files::Unknown:
        break;
    }
    return tr("not checked");
}
