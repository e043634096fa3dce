/*
 * Shows a tally of bottles as flat buttons and three pies. showTally is the entry: it empties the
 * layouts and models, then showCounts, showColours and showAppellations fill them again from the
 * same tally. Each pie reads a model of two columns, the legend with its colour and the count,
 * which the constructor attaches once; afterwards only the rows change. A model left without rows
 * normally means a hidden pie, and an empty tally hides all three.
 */
#include "recappage.h"

#include "bottlegroups.h"
#include "pagetext.h"
#include "pieview.h"
#include "texthelpers.h"
#include "ui_recappage.h"
#include "widgethelpers.h"

#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardItemModel>

#include <algorithm>

namespace {

// The least height of a colour button: showColours raises a size hint of 20 to 27 and leaves one
// of 40 as it is.
constexpr int colourButtonHeight = 27;
constexpr int pictureRoom = 30;

/// A slice of that many, with its line of the legend.
void appendSlice(QStandardItemModel *model, const QString &legend, const QColor &colour, int count)
{
    // Legend and colour share the first item, and the count is stored as a number in the second.
    // appendRow gives both items to the model, which deletes them when showTally removes its rows.
    auto *labelItem = new QStandardItem;
    labelItem->setData(legend, Qt::EditRole);
    labelItem->setData(colour, Qt::DecorationRole);
    auto *countItem = new QStandardItem;
    countItem->setData(uint(count), Qt::EditRole);
    model->appendRow({labelItem, countItem});
}

void closeWithSpacer(QLayout *layout)
{
    // The expanding item takes the room that is left, so the buttons stay together in front of it.
    // It has to be added after the last button.
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Expanding));
}

} // namespace

// The page is the parent of the three models and deletes them with itself. setupUi has to run
// before the models are attached, because it creates the pies.
RecapPage::RecapPage(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::RecapPage>()), m_keeping(new QStandardItemModel(0, 2, this)),
      m_colours(new QStandardItemModel(0, 2, this)), m_appellations(new QStandardItemModel(0, 2, this))
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(resourceText(":/report/recappage.qss"));
    m_ui->pieViewKeeping->setModel(m_keeping);
    m_ui->pieViewColor->setModel(m_colours);
    m_ui->pieViewAppellation->setModel(m_appellations);
    // The keys move nothing in a pie: Tab passes them by.
    for (QWidget *pie : {m_ui->pieViewKeeping, m_ui->pieViewColor, m_ui->pieViewAppellation})
        pie->setFocusPolicy(Qt::NoFocus);
}

// Defined here, where Ui::RecapPage is a complete type, as the unique_ptr needs it to delete the
// form.
RecapPage::~RecapPage() = default;

void RecapPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // This renews only the texts of the form. The counters and legends take their language when
    // showTally builds them.
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

QPushButton *RecapPage::addButton(QLayout *layout, const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(withoutMnemonic(text), m_ui->widget_2);
    // The name is set before the size hint is read below, so that the hint can follow the style
    // sheet's rule for that name.
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // The style sheet draws the counter's picture at the right of the contents: keep it clear of the text.
    button->setMinimumWidth(button->sizeHint().width() + pictureRoom);
    layout->addWidget(button);
    button->show();
    return button;
}

void RecapPage::showTally(const RecapTally &tally, const Context &context)
{
    // The functions below only add, so whatever the previous tally left must go first. Only rows
    // are removed from the models, which stay attached to their pies.
    clearLayout(m_ui->hl_recap);
    clearLayout(m_ui->hl_recap_coul);
    for (QStandardItemModel *model : {m_appellations, m_colours, m_keeping})
        model->removeRows(0, model->rowCount());

    m_ui->lab_type_detail_sel->setVisible(context.onSelection);
    m_ui->lab_type_detail->setVisible(!context.onSelection);
    m_ui->w_recap->show();
    // Nothing was counted: the layouts and models are already empty, and returning here keeps a
    // counter of 0 bottles from being added.
    if (tally.total == 0) {
        for (QWidget *hidden : {m_ui->pieViewAppellationContainer, m_ui->pieViewColorContainer,
                                m_ui->pieViewKeepingContainer, static_cast<QWidget *>(m_ui->l_nb)})
            hidden->hide();
        return;
    }

    m_ui->l_nb->setText(tr("%n elements", "", int(tally.total)));
    m_ui->l_nb->show();
    showCounts(tally, context.showsConsumed);
    showColours(tally);
    showAppellations(tally);
    closeWithSpacer(m_ui->hl_recap_coul);

    // The number of rows decides for each pie. When consumed bottles are shown, showCounts adds no
    // keeping slice, and that pie is hidden. With one bottle selected, this step leaves the
    // containers as they are.
    if (!context.oneBottleSelected) {
        m_ui->pieViewAppellationContainer->setVisible(m_appellations->rowCount() > 0);
        m_ui->pieViewColorContainer->setVisible(m_colours->rowCount() > 0);
        m_ui->pieViewKeepingContainer->setVisible(m_keeping->rowCount() > 0);
    }
}

void RecapPage::showCounts(const RecapTally &tally, bool showsConsumed)
{
    const int total = int(tally.total);
    addButton(m_ui->hl_recap, tr("%n bottle(s)", "", total) + u'\n' + tr("In total"), "mi_label_noir_recap");
    if (showsConsumed) {
        // The word agrees with the count in French, as on the cellars page.
        addButton(m_ui->hl_recap, tr("%n bottle(s)\nConsumed", "", total), "mi_label_conso_recap");
    } else {
        // One entry feeds both the button and the slice, so their numbers agree. A state without
        // bottles gets neither: counts of 3, 0 and 2 give two buttons and two slices.
        const struct
        {
            unsigned count;
            QString text;
            QString legend;
            const char *objectName;
            QColor colour;
        } states[] = {
            {tally.toBeKept, tr("%n bottle(s)\nTo be kept", "", int(tally.toBeKept)),
             tr("To be kept (%n)", "", int(tally.toBeKept)), "mi_label_rouge_recap", QColor(0xc2, 0x3e, 0x3e)},
            {tally.optimized, tr("%n bottle(s)\nOptimized", "", int(tally.optimized)),
             tr("Optimized (%n)", "", int(tally.optimized)), "mi_label_orange_recap", QColor(0xe6, 0xa6, 0x4b)},
            {tally.toBeConsumed, tr("%n bottle(s)\nTo be consumed", "", int(tally.toBeConsumed)),
             tr("To be consumed (%n)", "", int(tally.toBeConsumed)), "mi_label_vert_recap", QColor(0x31, 0xa7, 0x44)}};
        for (const auto &state : states) {
            if (state.count == 0)
                continue;
            addButton(m_ui->hl_recap, state.text, state.objectName);
            appendSlice(m_keeping, state.legend, state.colour, int(state.count));
        }
    }
    addButton(m_ui->hl_recap, tr("Incl price\n%1").arg(centsText(tally.priceCents)), "mi_label_price_recap");
    closeWithSpacer(m_ui->hl_recap);
}

void RecapPage::showColours(const RecapTally &tally)
{
    for (auto it = tally.colourCounts.cbegin(); it != tally.colourCounts.cend(); ++it) {
        // Only the label replaces an empty key. colourMark and colourOfWine receive the key
        // itself, so the mark and the colour do not depend on the translated word.
        const QString label = it.key().isEmpty() ? tr("Other") : it.key();
        QPushButton *button = addButton(
            m_ui->hl_recap_coul, tr("%1\nof %2").arg(tr("%n bottle(s)", "", it.value()), label), colourMark(it.key()));
        button->setContentsMargins(0, 0, 0, 0);
        // A minimum of its own would replace the room that its two lines need.
        button->setMinimumHeight(std::max(colourButtonHeight, button->sizeHint().height()));
        appendSlice(m_colours, QStringLiteral("%1 (%2)").arg(label).arg(it.value()), colourOfWine(it.key()),
                    it.value());
    }
}

void RecapPage::showAppellations(const RecapTally &tally)
{
    m_ui->pieViewAppellationContainer->setVisible(!tally.appellationCounts.isEmpty());
    for (auto it = tally.appellationCounts.cbegin(); it != tally.appellationCounts.cend(); ++it) {
        // The slice's colour is made from three new random numbers each time, so an appellation
        // may change colour at the next refresh. The legend, not the colour, tells which one it
        // is.
        QRandomGenerator &random = *QRandomGenerator::global();
        appendSlice(m_appellations, QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value()),
                    sliceColour(random.generate(), random.generate(), random.generate()), it.value());
    }
}
