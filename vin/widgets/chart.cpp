/*
 * Turns text items into the rows of a two-column model, which a pie view displays.
 */
#include "chart.h"

#include "pieview.h"

#include <QBoxLayout>
#include <QStandardItemModel>

chart::chart(const QStringList &data, QWidget *parent) : QWidget(parent), m_model(new QStandardItemModel(0, 2, this))
{
    m_model->setHorizontalHeaderLabels({tr("Label"), tr("Quantity")});

    auto *view = new PieView(this);
    view->setModel(m_model);
    view->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(view);

    setStyleSheet("background-color:transparent;border:none;");
    showData(data);
}

void chart::showData(const QStringList &data)
{
    // Removes the rows but keeps the headers, which clear() would drop.
    m_model->setRowCount(0);
    for (const QString &item : data) {
        if (item.isEmpty())
            continue;
        // "A,B,12,red" gives four fields, so the label becomes "A,B" and the last two stay
        // quantity and colour.
        QStringList fields = item.split(',', Qt::SkipEmptyParts);
        // Only the label can hold commas.
        if (fields.size() > 3)
            fields = QStringList{item.section(',', 0, -3, QString::SectionSkipEmpty)} + fields.last(2);

        // value() gives an empty string for a missing field, so a short item is still added.
        auto *label = new QStandardItem(fields.value(0));
        label->setData(QColor(fields.value(2)), Qt::DecorationRole);
        m_model->appendRow({label, new QStandardItem(fields.value(1))});
    }
}
