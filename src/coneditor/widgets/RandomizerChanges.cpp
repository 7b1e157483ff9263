/*
 * Shows the changes of a randomizer run in a read-only table under a heading that carries the
 * run's summary. The constructor parses the tab-separated text of Randomizer::Report::table(): the
 * first line becomes the column headings and each further line becomes a row. It then sizes the
 * dialog to fit the columns. The Copy button rebuilds that text from the table's cells and puts it
 * on the clipboard, with the columns lined up by Randomizer::lineUp.
 */
#include "coneditor/widgets/RandomizerChanges.h"

#include "coneditor/widgets/Randomizer.h"
#include "core/widgets/DialogPlacement.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

RandomizerChanges::RandomizerChanges(const QString &summary, const QString &table, QWidget *parent)
    : QDialog(parent), m_table(new QTableWidget(this))
{
    setObjectName(QStringLiteral("frmRandChanges"));
    setWindowTitle(QStringLiteral("Randomizer Changes"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(summary + QStringLiteral(". \"Clear All Changes Since Last Save\" undoes them."), this);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    QList<QStringList> rows;
    // SkipEmptyParts drops the empty piece after the final newline, so no blank row is added.
    for (const QString &line : table.split(u'\n', Qt::SkipEmptyParts))
        rows.append(line.split(u'\t'));
    // An empty table text gives no columns and no rows.
    const QStringList header = rows.isEmpty() ? QStringList() : rows.takeFirst();
    m_table->setObjectName(QStringLiteral("tblRandChanges"));
    m_table->setAccessibleName(QStringLiteral("Changes of the last randomizer run"));
    m_table->setColumnCount(int(header.size()));
    m_table->setHorizontalHeaderLabels(header);
    m_table->setRowCount(int(rows.size()));
    // value(c) gives an empty cell when a row has fewer cells than the header, and any extra cells
    // are dropped, so every cell holds an item.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < header.size(); ++c)
            m_table->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(false);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    heading->setBuddy(m_table);
    layout->addWidget(m_table);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("cmdCopyChanges"));
    copy->setToolTip(QStringLiteral("Copy the table as plain text"));
    connect(copy, &QPushButton::clicked, this, &RandomizerChanges::copyToClipboard);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Wide enough for every column where the screen allows.
    m_table->resizeColumnsToContents();
    const QMargins margins = layout->contentsMargins();
    // The width the columns need, plus the frame on both sides, room for a vertical scroll bar and
    // the layout's side margins.
    const int wanted = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth()
                       + m_table->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() * 9 / 10 : wanted;
    // The width is at least 560 and otherwise capped at nine tenths of the screen. On a 1920-wide
    // screen, a wanted 1200 stays 1200 (cap 1728) and a wanted 400 becomes 560. Below a 623-wide
    // screen the cap falls under 560, so the width is fixed at 560.
    resize(std::clamp(wanted, 560, std::max(560, most)), 460);
    centreOnScreen(this);
}

// The header item and every cell exist, because the constructor set labels for all columns and an
// item for every cell.
QString RandomizerChanges::plainText() const
{
    QList<QStringList> lines;
    QStringList header;
    for (int c = 0; c < m_table->columnCount(); ++c)
        header << m_table->horizontalHeaderItem(c)->text();
    lines << header;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m_table->columnCount(); ++c)
            cells << m_table->item(r, c)->text();
        lines << cells;
    }
    return Randomizer::lineUp(lines);
}

void RandomizerChanges::copyToClipboard() const
{
    QGuiApplication::clipboard()->setText(plainText());
}
