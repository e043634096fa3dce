/*
 * Turns the state of the controls into one filter that matches the bottles to hide, and offers the
 * cellar's values in the lists that feed it. The constructor fills tables that pair each control
 * with its filter, state or view, and the other methods mostly walk those tables. A user's action
 * updates the controls and emits a signal; the filter itself is built only when
 * rebuildExclusionFilter() is called. The widgets hold the choices, so hiddenStates() and
 * showsConsumed() read them back from the buttons. The layout changes when the width crosses a
 * fixed limit.
 */
#include "filterbar.h"

#include "bottlefilter.h"
#include "cavewidget.h"
#include "ui_filterbar.h"

#include <QAbstractItemView>
#include <QStyle>

namespace {

/// Below this width the controls go on several rows.
constexpr int narrowWidth = 520;
constexpr int popupWidth = 260;

// A constructor has no address to store in NameList::makeFilter, so each filter class gets a plain
// function with the same signature.
template <typename Filter>
BottleFilter *make(const QString &name)
{
    return new Filter(name);
}

/// The style sheet colours a list that narrows the view.
void markChoice(QComboBox *combo)
{
    // Row 0 is the heading that rebuildFilterList() adds, and means no choice; -1, an empty list,
    // counts the same.
    combo->setProperty("filtering", combo->currentIndex() > 0);
    // A style sheet is not applied again when a dynamic property changes, so the widget is
    // polished anew.
    combo->style()->unpolish(combo);
    combo->style()->polish(combo);
}

// Fills the grid row by row; the last widget spans what is left of its row. Five widgets in two
// columns: the one with index 4 goes to row 2, column 0 and spans 2 columns. In five columns it
// takes column 4 and spans 1.
void placeInGrid(QGridLayout *grid, const QList<QWidget *> &widgets, int columns)
{
    for (int i = 0; i < widgets.size(); ++i) {
        grid->removeWidget(widgets[i]);
        const bool last = i == widgets.size() - 1;
        grid->addWidget(widgets[i], i / columns, i % columns, 1, last ? columns - i % columns : 1);
    }
}

} // namespace

FilterBar::FilterBar(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::FilterBar>())
{
    m_ui->setupUi(this);
    // The tables must be filled before connectControls(), which makes its connections from them.
    m_lists = {
        {m_ui->comboBoxAppellations, CaveWidget::tr("Appellation"), &Cave::appellationNames,
         make<BottleFilterByAppellationName>},
        {m_ui->comboBoxContenance, CaveWidget::tr("Capacity"), &Cave::contenanceNames,
         make<BottleFilterByContenanceName>},
        {m_ui->comboBoxDenomination, CaveWidget::tr("Denomination"), &Cave::domaineNames,
         make<BottleFilterByDomaineName>},
        {m_ui->comboBoxProvenance, CaveWidget::tr("Origin"), &Cave::provenanceNames,
         make<BottleFilterByProvenanceName>},
        {m_ui->comboBoxStorage, CaveWidget::tr("Storage"), &Cave::storageNames, make<BottleFilterByStorageName>},
        {m_ui->comboBoxRobe, CaveWidget::tr("Color"), &Cave::robeNames, make<BottleFilterByRobeName>},
    };
    // A checked state button hides its bottles, an unchecked one shows them.
    m_stateButtons = {
        {m_ui->tb_filtre_vert, ToBeConsumed}, {m_ui->tb_filtre_orange, Optimized}, {m_ui->tb_filtre_rouge, ToBeKept}};
    m_viewButtons = {{Tiles, m_ui->tb_aff_icon}, {List, m_ui->tb_aff_list}, {ListAndTiles, m_ui->tb_aff_listicon}};

    for (const NameList &list : std::as_const(m_lists))
        list.combo->view()->setMinimumWidth(popupWidth);
    setTexts();
    connectControls();
    arrange(false);
}

FilterBar::~FilterBar() = default;

void FilterBar::setTexts()
{
    m_ui->gr_header_stock->setTitle(CaveWidget::tr("State"));
    m_ui->gr_header_garde->setTitle(CaveWidget::tr("Period of keeping"));
    m_ui->gr_header_aff->setTitle(CaveWidget::tr("Displaying"));
    m_ui->gr_header_filtre->setTitle(CaveWidget::tr("Filters"));
    m_ui->lineEditFilter->setLegend(CaveWidget::tr("Example: %1").arg("rouge 2010 bordeaux clavelin"));

    m_ui->tb_consom->setToolTip(CaveWidget::tr("Display the consumed bottles"));
    m_ui->tb_non_consom->setToolTip(CaveWidget::tr("Display the available bottles"));
    m_ui->tb_filtre_vert->setToolTip(CaveWidget::tr("Display the bottle to be consumed"));
    m_ui->tb_filtre_orange->setToolTip(CaveWidget::tr("Display the optimized bottles"));
    m_ui->tb_filtre_rouge->setToolTip(CaveWidget::tr("Display the bottles to be kept"));
    m_ui->tb_aff_icon->setToolTip(CaveWidget::tr("Display as thumbnails"));
    m_ui->tb_aff_icon_small->setToolTip(CaveWidget::tr("Display as smaller thumbnails"));
    m_ui->tb_aff_icon_big->setToolTip(CaveWidget::tr("Display as bigger thumbnails"));
    m_ui->tb_aff_list->setToolTip(CaveWidget::tr("Display as list"));
    m_ui->tb_aff_listicon->setToolTip(CaveWidget::tr("Display as list and thumbnails"));
}

void FilterBar::connectControls()
{
    for (QToolButton *button : {m_ui->tb_consom, m_ui->tb_non_consom}) {
        // clicked() comes from the user alone, not from setChecked(), which keeps the setters
        // silent.
        connect(button, &QToolButton::clicked, this, [this, button] {
            setShowsConsumed(button == m_ui->tb_consom);
            emit filtersChanged();
        });
    }
    for (const auto &[button, state] : std::as_const(m_stateButtons))
        connect(button, &QToolButton::clicked, this, &FilterBar::filtersChanged);
    for (const NameList &list : std::as_const(m_lists)) {
        // Unlike clicked(), this signal also follows changes made by the program, so
        // rebuildFilterList() and reset() have to block signals.
        connect(list.combo, &QComboBox::currentIndexChanged, this, [this, combo = list.combo] {
            markChoice(combo);
            emit filtersChanged();
        });
    }
    for (const ViewMode mode : m_viewButtons.keys())
        connect(m_viewButtons.value(mode), &QToolButton::clicked, this, [this, mode] { emit viewModeChosen(mode); });
    // textEdited() is not emitted when the program changes the text.
    connect(m_ui->lineEditFilter, &QLineEdit::textEdited, this, &FilterBar::searchEdited);
    connect(m_ui->tb_aff_icon_big, &QToolButton::clicked, this, &FilterBar::biggerTilesRequested);
    connect(m_ui->tb_aff_icon_small, &QToolButton::clicked, this, &FilterBar::smallerTilesRequested);
}

// The parts are joined by "or": a bottle that matches one of them is hidden.
void FilterBar::rebuildExclusionFilter(BottleFilterOr &exclusions) const
{
    exclusions.clear();
    // Excludes the half of the cellar that is not on show.
    exclusions.add(new BottleFilterByConsumption(!showsConsumed()));
    for (const auto &[button, state] : m_stateButtons) {
        // The keeping states count only while the available bottles are shown.
        if (!showsConsumed() && button->isChecked())
            exclusions.add(new BottleFilterByState(state));
    }
    for (const NameList &list : m_lists) {
        // The user picks what to keep, but the filter matches what to hide, hence the negation.
        if (list.combo->currentIndex() > 0)
            exclusions.add(new BottleFilterNot(list.makeFilter(list.combo->currentData().toString())));
    }
    // Blanks alone give no words and so no filter; "  rouge   2010 " gives the two words "rouge"
    // and "2010".
    const QStringList words = m_ui->lineEditFilter->text().simplified().split(u' ', Qt::SkipEmptyParts);
    if (!words.isEmpty())
        exclusions.add(new BottleFilterNot(new BottleFilterText({words.begin(), words.end()})));
}

void FilterBar::rebuildFilterLists(const Cave &cave)
{
    for (const NameList &list : std::as_const(m_lists))
        rebuildFilterList(list, (cave.*list.names)());
}

bool FilterBar::renameStoragePaths(const Cave &cave, const QHash<QString, QString> &renamed)
{
    QComboBox *combo = m_ui->comboBoxStorage;
    const auto list = std::ranges::find(m_lists, combo, &NameList::combo);
    const QString choice = combo->currentData().toString();
    // The heading has no data and reads as an empty string, so the row is checked too, lest it
    // pass for a path.
    const bool choiceRenamed = combo->currentIndex() > 0 && renamed.contains(choice);
    // The chosen row takes its new path before the rebuild, which looks the choice up by its data.
    // With the old path it would not be found, and the list would fall back to its heading.
    if (choiceRenamed)
        combo->setItemData(combo->currentIndex(), renamed.value(choice));
    rebuildFilterList(*list, cave.storageNames());
    return choiceRenamed;
}

void FilterBar::rebuildFilterList(const NameList &list, const QSet<QString> &names)
{
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    // Read before clear(), which drops the data.
    const QVariant choice = list.combo->currentData();

    // Clearing and refilling change the current row, which would otherwise emit filtersChanged().
    // The blocked handler also calls markChoice(), so that is done by hand below.
    const QSignalBlocker blocker(list.combo);
    list.combo->clear();
    list.combo->addItem("- " + list.label + " -");
    for (const QString &name : std::as_const(sorted))
        list.combo->addItem(name.isEmpty() ? "(" + CaveWidget::tr("Without") + ")" : name, name);
    // The heading shifts the names by one: a choice at index 2 of the sorted names is row 3. One
    // that is gone gives -1 + 1 = 0, the heading. The heading's own data is invalid, which tells
    // it from a chosen empty name.
    list.combo->setCurrentIndex(choice.isValid() ? static_cast<int>(sorted.indexOf(choice.toString())) + 1 : 0);
    markChoice(list.combo);
}

bool FilterBar::showsConsumed() const
{
    return m_ui->tb_consom->isChecked();
}

void FilterBar::setShowsConsumed(bool consumed)
{
    m_ui->tb_consom->setChecked(consumed);
    m_ui->tb_non_consom->setChecked(!consumed);
    m_ui->gr_header_garde->setHidden(consumed);
    // The state buttons are hidden now, so they are cleared lest hiddenStates() report a choice
    // that the user cannot see.
    if (consumed)
        setShownStates(AllKeepingStates);
}

KeepingStateMask FilterBar::hiddenStates() const
{
    KeepingStateMask hidden = 0;
    for (const auto &[button, state] : m_stateButtons) {
        if (button->isChecked())
            hidden |= state;
    }
    return hidden;
}

void FilterBar::setShownStates(KeepingStateMask states)
{
    for (const auto &[button, state] : std::as_const(m_stateButtons))
        button->setChecked((states & state) == 0);
}

void FilterBar::reset()
{
    // Only this widget's signals are blocked: the lists still reach their handler, which refreshes
    // their marking, but filtersChanged() is not emitted. The caller has to rebuild the filter.
    const QSignalBlocker blocker(this);
    for (const NameList &list : std::as_const(m_lists))
        list.combo->setCurrentIndex(0);
    m_ui->lineEditFilter->clear();
    setShowsConsumed(false);
    setShownStates(AllKeepingStates);
}

void FilterBar::setViewMode(ViewMode mode)
{
    // The mode must be a key of m_viewButtons; value() gives a null button for another.
    m_viewButtons.value(mode)->setChecked(true);
}

void FilterBar::focusSearch()
{
    m_ui->lineEditFilter->setFocus(Qt::OtherFocusReason);
}

void FilterBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rearranges only when the limit is crossed, not at each resize; a width of exactly 520 still
    // counts as wide.
    if (const bool narrow = width() < narrowWidth; narrow != m_narrow)
        arrange(narrow);
}

void FilterBar::arrange(bool narrow)
{
    m_narrow = narrow;
    const QList<QWidget *> groups = {m_ui->gr_header_stock, m_ui->gr_header_garde, m_ui->gr_header_aff,
                                     m_ui->gr_header_filtre};
    const QList<QWidget *> lists = {m_ui->comboBoxAppellations, m_ui->comboBoxDenomination, m_ui->comboBoxRobe,
                                    m_ui->comboBoxProvenance, m_ui->comboBoxContenance};
    // When narrow, the four groups form two rows of two and the five lists three rows; when wide,
    // each set is one row.
    placeInGrid(m_ui->groupsLayout, groups, narrow ? 2 : static_cast<int>(groups.size()));
    placeInGrid(m_ui->listsLayout, lists, narrow ? 2 : static_cast<int>(lists.size()));
}
