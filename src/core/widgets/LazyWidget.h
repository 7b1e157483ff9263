#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class SettingsStore;

// A page whose widgets are built the first time it is shown or one of them is asked for, so
// that start-up builds only what the first frame shows. Until then it asks for reservedSize(),
// which must hold the built page, so that the window keeps its size.
class LazyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LazyWidget(QWidget *parent = nullptr);

    bool isBuilt() const { return m_built; }
    void ensureBuilt();

    // What the page asks for until it is built: the size it prefers, and the least it needs.
    virtual QSize reservedSize() const;
    virtual QSize reservedMinimumSize() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setVisible(bool visible) override;

    // Reserves what the page asked for when it was last built with the same font, style, scale
    // and program, as kept in the store under that key; without such a record the page is built
    // now. A built page that asks for something else is recorded again.
    void reserveRememberedSize(SettingsStore &store, const QString &section, const QString &key);

signals:
    // The widgets were just built (accessible names may be given to them now).
    void built();

protected:
    // Builds the widgets into contents(), a child that fills the page.
    virtual void build() = 0;
    QWidget *contents() const { return m_contents; }
    void showEvent(QShowEvent *event) override;

private:
    void growWindowToFit();
    QString layoutStamp() const;
    void rememberSize();

    QWidget *m_contents = nullptr;
    bool m_built = false;
    SettingsStore *m_store = nullptr;
    QString m_section, m_key;
    QSize m_rememberedSize, m_rememberedMinimum;
};
