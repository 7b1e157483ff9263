/*
 * The editor page is built lazily, with one value box per catalogue page. Each box has a
 * ValueBoxWriter over the EditorState's buffer, and a TextBufferView shows the text. setUp
 * supplies Module1, the stock store and the buffer; build makes the widgets. wireBuffer runs from
 * both and acts once, when both have happened. Choosing a list item finds its define among those
 * in force, selects its value in the buffer and arms that page's writer after disarming the
 * others. Reading steps move the selection and then clear Module1's ConModified, which any
 * textChanged of the buffer sets.
 */
#include "coneditor/widgets/ConEditorPage.h"

#include "ui_ConEditorPage.h"

#include "confiles/StockStore.h"
#include "core/Module1.h"
#include "coneditor/ConDefines.h"
#include "coneditor/DefineEditing.h"
#include "coneditor/TextBuffer.h"
#include "coneditor/widgets/TextBufferView.h"
#include "coneditor/widgets/ValueBoxWriter.h"
#include "core/widgets/IconFactory.h"
#include "platform/Platform.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolTip>

#include <cmath>

ConEditorPage::ConEditorPage(QWidget *parent) : LazyWidget(parent), ui(std::make_unique<Ui::ConEditorPage>())
{
    setObjectName(QStringLiteral("ConEditorPage"));
    // Connected before build, so the tick is forwarded even while the widgets do not exist.
    connect(&m_state, &EditorState::useConChanged, this, &ConEditorPage::useConToggled);
}

void ConEditorPage::build()
{
    QWidget *content = contents();
    content->setObjectName(QStringLiteral("ConEditorContents"));
    ui->setupUi(content);
    // Both arrays are indexed by Catalogue::Page, 0 to 3.
    m_boxes = {ui->cmbweap_0, ui->cmbweap_1, ui->cmbweap_2, ui->cmbweap_3};
    m_labels = {ui->lblValue_0, ui->lblValue_1, ui->lblValue_2, ui->lblValue_3};
    setPictures();

    // A CON file is a program text: a fixed-pitch font keeps its columns lined up.
    ui->rtbCon->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Six lines of the file: the page then fits the window the option panels need.
    ui->rtbCon->setFixedHeight(ui->rtbCon->fontMetrics().lineSpacing() * 6 + 2 * ui->rtbCon->frameWidth() + 8);
    // The item lists scroll: let them take the height the page has rather than ask for more.
    for (QListWidget *list : {ui->lstPlayers, ui->lstWeapInfo, ui->lstWeapon, ui->lstEnemy, ui->lstConMisc}) {
        list->setSizePolicy(list->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        // With the Ignored policy this minimum of five lines is all a list claims.
        list->setMinimumHeight(list->fontMetrics().lineSpacing() * 5 + 2 * list->frameWidth());
    }
    // Value boxes are equal on every page, wide enough for a value that names another define,
    // shown with what it stands for.
    for (QComboBox *box : m_boxes)
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("MAXPLAYERHEALTH (100)")) + 40);
    // Under each value box: the same define's value in the version's stock USER.CON.
    QBoxLayout *valueColumns[] = {ui->layValue_0, ui->layValue_1, ui->layValue_2, ui->layValue_3};
    for (int page = 0; page < PageCount; ++page) {
        auto *stock = new QLabel(this);
        stock->setObjectName(QStringLiteral("lblStock_%1").arg(page));
        stock->setToolTip(QStringLiteral("The value in the stock USER.CON of this game version"));
        // "Not in this file" wraps in the narrow column rather than widen the page.
        stock->setWordWrap(true);
        stock->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The stock label goes directly below the value box in its column.
        valueColumns[page]->insertWidget(valueColumns[page]->indexOf(m_boxes[page]) + 1, stock);
        m_stockLabels[page] = stock;
    }
    // Each list and value box is read out with its label ("Select Enemy:, list").
    for (const auto &[label, field] :
         {std::pair<QLabel *, QWidget *>{ui->lblPlayers, ui->lstPlayers}, {ui->lblSelCat, ui->lstWeapInfo},
          {ui->lblSelWeap, ui->lstWeapon}, {ui->lblSelEnemy, ui->lstEnemy}, {ui->lblConMisc, ui->lstConMisc}})
        label->setBuddy(field);
    for (int page = 0; page < PageCount; ++page) {
        m_labels[page]->setBuddy(m_boxes[page]);
        if (QLineEdit *text = m_boxes[page]->lineEdit())
            text->setAccessibleName(m_labels[page]->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    }
    // The widgets show the state, and follow it.
    ui->lblUserCon->setText(m_state.caption());
    ui->lblUserCon->setToolTip(m_state.captionToolTip());
    ui->chkUseCon->setChecked(m_state.useCon());
    connect(&m_state, &EditorState::captionChanged, this, [this](const QString &text, const QString &toolTip) {
        ui->lblUserCon->setText(text);
        ui->lblUserCon->setToolTip(toolTip);
    });
    // The tick is synced both ways. setUseCon returns on an unchanged value, so the two
    // connections do not loop.
    connect(&m_state, &EditorState::useConChanged, ui->chkUseCon, &QCheckBox::setChecked);
    connect(ui->chkUseCon, &QCheckBox::toggled, &m_state, &EditorState::setUseCon);
    connect(ui->cmdLoadCon, &QAbstractButton::clicked, this, &ConEditorPage::openRequested);
    connect(ui->cmdPlaySave, &QAbstractButton::clicked, this, &ConEditorPage::saveRequested);
    connect(ui->cmdDefCon, &QAbstractButton::clicked, this, &ConEditorPage::defaultRequested);
    connect(ui->cmdConEditClear, &QAbstractButton::clicked, this, &ConEditorPage::revertRequested);
    connect(ui->cmdOptExit, &QAbstractButton::clicked, this, &ConEditorPage::exitRequested);
    // setUp also calls wireBuffer, and only the later of the two calls wires anything.
    wireBuffer();
}

ConEditorPage::~ConEditorPage() = default;

void ConEditorPage::setPictures()
{
    using IconFactory::Picture;
    const std::pair<QAbstractButton *, Picture> pictures[] = {
        {ui->cmdLoadCon, Picture::Open},      {ui->cmdPlaySave, Picture::Save},
        {ui->cmdDefCon, Picture::Default},    {ui->cmdConEditClear, Picture::Revert},
        {ui->cmdRand, Picture::Randomize},    {ui->cmdPlayRnd, Picture::Randomize},
        {ui->cmdWeapRand, Picture::Randomize}, {ui->cmdEnemyRand, Picture::Randomize},
        {ui->cmdMiscRand, Picture::Randomize},
    };
    for (const auto &[button, picture] : pictures)
        button->setIcon(IconFactory::icon(picture));
}

QCheckBox *ConEditorPage::useConBox() { ensureBuilt(); return ui->chkUseCon; }
QLabel *ConEditorPage::fileLabel() { ensureBuilt(); return ui->lblUserCon; }
QTabWidget *ConEditorPage::categories() { ensureBuilt(); return ui->tbsCon; }
QListWidget *ConEditorPage::weaponCategories() { ensureBuilt(); return ui->lstWeapInfo; }

QComboBox *ConEditorPage::valueBox(int page) { ensureBuilt(); return m_boxes[page]; }

QAbstractButton *ConEditorPage::randomizeButton(int page)
{
    ensureBuilt();
    switch (page) {
    case Catalogue::Players: return ui->cmdPlayRnd;
    case Catalogue::Weapons: return ui->cmdWeapRand;
    case Catalogue::Enemies: return ui->cmdEnemyRand;
    case Catalogue::Misc: return ui->cmdMiscRand;
    }
    // Page -1, or any other number, gives the general randomize button.
    return ui->cmdRand;
}

QListWidget *ConEditorPage::list(int page)
{
    ensureBuilt();
    switch (page) {
    case Catalogue::Players: return ui->lstPlayers;
    case Catalogue::Weapons: return ui->lstWeapon;
    case Catalogue::Enemies: return ui->lstEnemy;
    case Catalogue::Misc: return ui->lstConMisc;
    }
    // Weapons gives the weapon list, not the category list, and other numbers give null.
    return nullptr;
}

void ConEditorPage::setUp(Module1 &module1, const StockStore &stock)
{
    m_module1 = &module1;
    m_stock = &stock;
    // makeBuffer asserts that no buffer exists yet, so setUp may run only once.
    m_state.makeBuffer(module1.platform.files);
    connect(&m_state.buffer(), &TextBuffer::textChanged, this, [this] { m_module1->ConModified = true; });
    wireBuffer();
}

// The view and the value boxes over the buffer, once both the buffer and the widgets exist; then
// what the lists and options would have shown had they been there all along.
void ConEditorPage::wireBuffer()
{
    // m_wired keeps a second call from making a second view and second writers.
    if (!isBuilt() || !m_state.hasBuffer() || m_wired)
        return;
    m_wired = true;
    m_view = std::make_unique<TextBufferView>(m_state.buffer(), *ui->rtbCon);
    for (int page = 0; page < PageCount; ++page) {
        QComboBox *box = m_boxes[page];
        const auto tell = [box](const QString &why) {
            // The reason shows as a tooltip just under the box and is kept as its accessible
            // description.
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), why, box);
            box->setAccessibleDescription(why);
        };
        m_writers[page] = new ValueBoxWriter(m_state.buffer(), *box, *this, tell, this);
    }
    connectSignals();
    // A new text holds none of the values the boxes showed.
    connect(&m_state.buffer(), &TextBuffer::textReset, this, [this] { disarmAll(); });
    // m_listsWanted is set by FillEditorCatalogue when it ran before the page was built.
    if (m_listsWanted)
        fillLists();
    readYesNoOptionsKeepingSelection();
}

void ConEditorPage::readYesNoOptionsKeepingSelection()
{
    if (buffer().Text().isEmpty())
        return;
    // readYesNoOptions moves the selection and clears ConModified. Both are saved and restored, so
    // late wiring keeps the player's selection and unsaved state.
    const bool modified = m_module1->ConModified;
    const qsizetype start = buffer().SelStart(), length = buffer().SelLength();
    readYesNoOptions();
    buffer().setSelection(start, length);
    m_module1->ConModified = modified;
}

void ConEditorPage::connectSignals()
{
    // After a click the selection may lie anywhere: no value box may write into it.
    connect(m_view.get(), &TextBufferView::userClicked, this, &ConEditorPage::disableValueBoxes);
    // Weapons is left out: its two lists have their own handlers.
    for (const int page : {int(Catalogue::Players), int(Catalogue::Enemies), int(Catalogue::Misc)})
        connect(list(page), &QListWidget::currentRowChanged, this, [this, page](int row) { lstItem_Click(page, row); });
    connect(ui->lstWeapInfo, &QListWidget::currentRowChanged, this, &ConEditorPage::lstWeapInfo_Click);
    connect(ui->lstWeapon, &QListWidget::currentRowChanged, this, &ConEditorPage::lstWeapon_Click);
    const struct
    {
        QRadioButton *option;
        const QString &define;
        bool yes;
    } options[] = {{ui->optCamYes, Catalogue::CamerasDestructable, true},
                   {ui->optCamNo, Catalogue::CamerasDestructable, false},
                   {ui->optFreezYes, Catalogue::FreezerHurtOwner, true},
                   {ui->optFreezNo, Catalogue::FreezerHurtOwner, false}};
    for (const auto &o : options) {
        // Copied into the lambda because the options array ends with this function.
        const QString define = o.define;
        const bool yes = o.yes;
        connect(o.option, &QRadioButton::toggled, this, [this, define, yes](bool on) {
            // Only the button turned on acts, so the partner turning off writes nothing.
            if (on)
                yesNo_Click(define, yes);
        });
    }
    for (int page = -1; page < PageCount; ++page) {
        // The general button sends an empty section; each page button sends its page name.
        const QString section = page < 0 ? QString() : Catalogue::PageNames[page];
        connect(randomizeButton(page), &QAbstractButton::clicked, this, [this, section] { emit randomizeRequested(section); });
    }
}

TextBuffer &ConEditorPage::buffer() { return m_state.buffer(); }

QString ConEditorPage::stockUserCon() const
{
    // The stock USER.CON of the ticked version for the game directory. loadDefaultUserCon treats
    // an empty path as none kept.
    return m_stock->find(m_module1->DukePath, StockNames::Role::User, m_state.version15()).path;
}

QString ConEditorPage::missingStockUserCon() const
{
    const StockStore::Lookup found = m_stock->find(m_module1->DukePath, StockNames::Role::User, m_state.version15());
    if (found)
        return {};
    const QString version = StockNames::versionName(m_state.version15());
    // The store's own explanation is preferred. The generic sentence is used only when it gives
    // none.
    const QString why = !found.problem.isEmpty()
        ? found.problem
        : QStringLiteral("No original USER.CON of version %1 is kept for %2.").arg(version, m_module1->DukePath);
    return why
        + QStringLiteral("\n\nThe editor stays empty. Zentrel keeps a game directory's own files as the originals of "
                         "the version that is ticked when it starts and when you press OK in View > Options. If "
                         "the game in this directory is version %1, press OK in View > Options to keep them now; "
                         "or open a USER.CON of your own with \"Open Con File\".")
              .arg(version);
}

QString ConEditorPage::loadDefaultUserCon()
{
    const QString stock = stockUserCon();
    // A path counts as loaded only when it is non-empty and the buffer reads it. Otherwise an
    // empty string is returned.
    const bool loaded = !stock.isEmpty() && buffer().setFileName(stock);
    // Loading goes through textChanged, which sets ConModified.
    m_module1->ConModified = false;
    return loaded ? stock : QString();
}

void ConEditorPage::FillEditorCatalogue()
{
    m_listsWanted = true; // a page built later fills them then
    if (isBuilt()) {
        fillLists();
        disarmAll(); // the caret goes back to the start: no box may write there
    }
    // An empty text has no options to read and no selection to reset.
    if (buffer().Text().isEmpty())
        return;
    readYesNoOptions();
    buffer().setSelection(0, 0);
    m_module1->ConModified = false;
}

void ConEditorPage::fillLists()
{
    using namespace Catalogue;
    for (QListWidget *l : {ui->lstPlayers, ui->lstWeapInfo, ui->lstWeapon, ui->lstEnemy, ui->lstConMisc}) {
        // Blocked signals keep currentRowChanged from reaching the click handlers, which would
        // select text and arm a writer.
        const QSignalBlocker quiet(l); // emptying a list is no click
        l->clear();
    }
    const auto fill = [](QListWidget *l, const QStringList &names) {
        const QSignalBlocker quiet(l);
        l->addItems(names);
        // No row is chosen, so nothing is armed until the player clicks. The weapon list stays
        // empty until a category is chosen.
        l->setCurrentRow(-1);
    };
    const auto names = [](const QList<Item> &items) {
        QStringList out;
        for (const Item &item : items)
            out << item.name;
        return out;
    };
    fill(ui->lstPlayers, names(items(Players, m_state.version15())));
    QStringList categoryNames;
    for (const Category &c : Catalogue::weaponCategories())
        categoryNames << c.name;
    fill(ui->lstWeapInfo, categoryNames);
    fill(ui->lstEnemy, names(items(Enemies, m_state.version15())));
    fill(ui->lstConMisc, names(items(Misc, m_state.version15())));
    // Presets are added once, judged by the first box. Adding items to an empty combo box makes
    // the first item current, so the text shown before is put back.
    if (m_boxes[0]->count() == 0) {
        for (QComboBox *box : m_boxes) {
            const QSignalBlocker quiet(box); // filling the list writes nothing
            const QString shown = box->currentText();
            box->addItems(presetValues());
            box->setEditText(shown);
        }
    }
    for (QLabel *stock : m_stockLabels)
        stock->clear();
}

void ConEditorPage::readYesNoOptions()
{
    // The options are read later, by wireBuffer through readYesNoOptionsKeepingSelection.
    if (!isBuilt()) { // read when the options are built
        m_module1->ConModified = false;
        return;
    }
    const struct
    {
        const QString &define;
        QRadioButton *yes;
        QRadioButton *no;
    } pairs[] = {{Catalogue::CamerasDestructable, ui->optCamYes, ui->optCamNo},
                 {Catalogue::FreezerHurtOwner, ui->optFreezYes, ui->optFreezNo}};
    const QList<ConDefines::Define> defines = ConDefines::inForce(buffer().Text());
    for (const auto &p : pairs) {
        // A missing define leaves its options as they are.
        if (const std::optional<ConDefines::Define> found = ConDefines::find(defines, p.define)) {
            buffer().setSelection(found->valueAt, found->value.size());
            (buffer().SelText() == QLatin1String("YES") ? p.yes : p.no)->setChecked(true);
        }
        // Selecting each value leaves the selection on the last define found.
        m_module1->ConModified = false;
    }
}

void ConEditorPage::resetPage(bool collapseSelection)
{
    if (isBuilt()) { // a page built later starts in the state this resets to
        readYesNoOptions();
        ui->tbsCon->setCurrentIndex(0);
        // Row 0 then none: the list ends with no item chosen. The writer that row 0 armed is
        // disarmed just below.
        ui->lstPlayers->setCurrentRow(0);
        ui->lstPlayers->setCurrentRow(-1);
        disarmAll(); // the caret goes back to the start: no box may write there
    }
    if (collapseSelection)
        buffer().setSelection(0, 0);
    else
        buffer().setSelStart(0);
    m_module1->ConModified = false;
}

// Every page except `except` loses its writer's value, its found flag, its enabled box and its
// stock label.
void ConEditorPage::disarmAll(int except)
{
    for (int page = 0; page < PageCount; ++page) {
        if (page == except)
            continue;
        m_writers[page]->disarm();
        m_state.setFound(page, false);
        setValueBoxEnabled(page, false);
        m_stockLabels[page]->clear();
    }
}

// What the box shows for a value: the number, or the define it names and what that stands for.
static QString shownValue(const QList<ConDefines::Define> &defines, const QString &value)
{
    // With MAXPLAYERHEALTH defined as 100, the value "MAXPLAYERHEALTH" shows as "MAXPLAYERHEALTH
    // (100)". A chain with no number, or a circle, shows the name alone.
    if (ConDefines::isNumber(value))
        return value;
    if (const std::optional<QString> number = ConDefines::numberBehind(defines, value))
        return QStringLiteral("%1 (%2)").arg(value, *number);
    return value;
}

void ConEditorPage::showAt(int page, const QString &search, Catalogue::Match match)
{
    // One value is selected at a time: only the box it is shown in may write.
    disarmAll(page);
    setValueBoxEnabled(page, true);
    const Catalogue::DefineLookup lookup = Catalogue::defineLookup(search, match);
    const QList<ConDefines::Define> defines = ConDefines::inForce(buffer().Text());
    // The lookup turns the item's search text into a name and a matching rule.
    const std::optional<ConDefines::Define> found = ConDefines::find(defines, lookup.name, lookup.how);
    m_state.setFound(page, found.has_value());
    if (found) {
        // The value is selected so the armed writer replaces exactly that span.
        buffer().setSelection(found->valueAt, found->value.size());
        m_writers[page]->arm(shownValue(defines, found->value));
    } else {
        // Nothing to show or write: the box says so instead of keeping another item's value.
        m_writers[page]->disarm(QStringLiteral("not in this file"));
        setValueBoxEnabled(page, false);
        // The label stays enabled while its box is off.
        m_labels[page]->setEnabled(true);
    }
    showStockValue(page, search, match, found.has_value());
}

// The stock file is loaded into its own buffer and cached by path. It reloads only when the path
// changes. A failed load returns null and keeps the previous cache.
TextBuffer *ConEditorPage::stockBuffer()
{
    const QString path = stockUserCon();
    if (path.isEmpty())
        return nullptr;
    if (!m_stockText || m_stockTextPath != path) {
        auto text = std::make_unique<TextBuffer>(m_module1->platform.files);
        if (!text->setFileName(path))
            return nullptr;
        m_stockText = std::move(text);
        m_stockTextPath = path;
    }
    return m_stockText.get();
}

void ConEditorPage::showStockValue(int page, const QString &search, Catalogue::Match match, bool inFile)
{
    QString stockValue;
    if (TextBuffer *stock = stockBuffer()) {
        const Catalogue::DefineLookup lookup = Catalogue::defineLookup(search, match);
        const QList<ConDefines::Define> defines = ConDefines::inForce(stock->Text());
        if (const std::optional<ConDefines::Define> found = ConDefines::find(defines, lookup.name, lookup.how))
            stockValue = shownValue(defines, found->value);
    }
    // In the file: "Stock: 100", or blank when the stock file lacks the define. Missing: "Not in
    // this file", with the stock value added when there is one.
    if (inFile)
        m_stockLabels[page]->setText(stockValue.isEmpty() ? QString() : QStringLiteral("Stock: ") + stockValue);
    else
        m_stockLabels[page]->setText(stockValue.isEmpty() ? QStringLiteral("Not in this file")
                                                           : QStringLiteral("Not in this file (stock: %1)").arg(stockValue));
}

void ConEditorPage::showDefine(int page, const QString &defineName)
{
    ensureBuilt();
    Q_ASSERT(page >= 0 && page < PageCount);
    // A define name is looked up as a whole word.
    showAt(page, defineName, Catalogue::Match::WholeWord);
}

void ConEditorPage::lstItem_Click(int page, int row)
{
    ensureBuilt();
    // The rows match because fillLists used the same items for the same version.
    const QList<Catalogue::Item> items = Catalogue::items(Catalogue::Page(page), m_state.version15());
    // Row -1 comes from emptying or deselecting the list and shows nothing.
    if (row < 0 || row >= items.size())
        return;
    showAt(page, items[row].search, items[row].match);
}

void ConEditorPage::lstWeapInfo_Click(int row)
{
    ensureBuilt();
    const QList<Catalogue::Category> categories = Catalogue::weaponCategories();
    {
        const QSignalBlocker quiet(ui->lstWeapon);
        ui->lstWeapon->clear();
    }
    // Row -1 leaves the weapon list empty and all writers as they were.
    if (row < 0 || row >= categories.size())
        return;
    disarmAll();
    setValueBoxEnabled(Catalogue::Weapons, true);
    // The blank marker: nothing is written, and nothing typed is until a weapon is chosen (the
    // selection is the section's heading, not a value).
    m_writers[Catalogue::Weapons]->showOnly(DefineEditing::BlankMarker);
    {
        const QSignalBlocker quiet(ui->lstWeapon);
        ui->lstWeapon->addItems(Catalogue::weapons(row, m_state.version15()));
        ui->lstWeapon->setCurrentRow(-1);
    }
    // The marker is looked for from the start of the text.
    buffer().Find(categories[row].marker, 0, false);
}

void ConEditorPage::lstWeapon_Click(int row)
{
    ensureBuilt();
    const int category = ui->lstWeapInfo->currentRow();
    const QStringList weapons = Catalogue::weapons(category, m_state.version15());
    if (row < 0 || row >= weapons.size())
        return;
    // The search text depends on the weapon's position, so the row is passed with the name.
    showAt(Catalogue::Weapons, Catalogue::weaponSearch(category, row, weapons[row]), Catalogue::Match::Plain);
}

void ConEditorPage::yesNo_Click(const QString &define, bool yes)
{
    ensureBuilt();
    // The option writes its define; the value box that showed another value must not write there.
    disarmAll();
    // The Misc box is enabled but left unarmed, so it writes nothing.
    setValueBoxEnabled(Catalogue::Misc, true);
    // A define that is not in the file is not written anywhere else either.
    const std::optional<ConDefines::Define> found = ConDefines::find(buffer().Text(), define);
    if (!found)
        return;
    buffer().setSelection(found->valueAt, found->value.size());
    const QString value = yes ? QStringLiteral("YES") : QStringLiteral("NO");
    // An equal value is left untouched, so the text is written only when it differs.
    if (buffer().SelText() != value) {
        buffer().setSelText(value);
        // The value is reselected at the new length: "NO" to "YES" grows from 2 to 3 characters.
        buffer().setSelection(found->valueAt, value.size());
    }
}

void ConEditorPage::setValueBoxEnabled(int page, bool enabled)
{
    ensureBuilt();
    m_boxes[page]->setEnabled(enabled);
    // Each label is enabled or disabled together with its box.
    m_labels[page]->setEnabled(enabled);
}

void ConEditorPage::clearValueBox(int page)
{
    ensureBuilt();
    // Only the writer is disarmed; the box keeps its enabled state.
    m_writers[page]->disarm();
}

void ConEditorPage::disableValueBoxes()
{
    // Boxes and labels are disabled; writers, found flags and stock labels are left as they are.
    for (int page = 0; page < PageCount; ++page)
        setValueBoxEnabled(page, false);
}
