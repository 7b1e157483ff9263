#pragma once

#include <QDialog>

class QTableWidget;

// What the last randomizer run did, define by define (item, value before, value after), as a
// table the player can read and copy.
class RandomizerChanges : public QDialog
{
    Q_OBJECT
public:
    // table: the report's header and rows, one line each with the cells parted by tabs.
    RandomizerChanges(const QString &summary, const QString &table, QWidget *parent = nullptr);
    QTableWidget *table() const { return m_table; }
    // The table as plain text with its columns lined up, a header line first.
    QString plainText() const;
    void copyToClipboard() const;

private:
    QTableWidget *m_table;
};
