/*
 * Collects a rating and a comment and announces them with a signal that carries the form itself,
 * so the listener reads the values back through rating() and comment(). The combo box holds the
 * rating as item data, with -1 for none, and that value decides both the picture shown and whether
 * validation goes through.
 */
#include "apprecier.h"

#include "bottlepictures.h"
#include "texthelpers.h"
#include "ui_apprecier.h"

#include <QMessageBox>

namespace {
constexpr int bestRating = 10;
}

apprecier::apprecier(int rating, const QString &legend, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::apprecier>())
{
    m_ui->setupUi(this);
    setStyleSheet(resourceText(":/sheet/appreciation.qss"));

    QComboBox *combo = m_ui->comboBox;
    combo->addItem("- " + tr("Rating") + " -", -1);
    combo->setIconSize({40, 8});
    for (int value = 0; value <= bestRating; ++value)
        combo->addItem(QIcon(ratingIconPath(value)), QString::number(value), value);
    combo->setMaxVisibleItems(combo->count());
    // Rating 7 sits at index 8, behind the item for none. A value that is not in the list makes
    // findData() return -1, which max() turns into 0, the item for none.
    combo->setCurrentIndex(std::max(0, combo->findData(rating)));

    m_ui->lab_note->setText("/ " + QString::number(bestRating));
    m_ui->lab_com->setLegend(legend);
    m_ui->pb_cancel->hide();

    connect(m_ui->pb_cancel, &QPushButton::clicked, this, &apprecier::cancel);
    connect(m_ui->pb_ok, &QPushButton::clicked, this, &apprecier::ok);
    connect(combo, &QComboBox::currentIndexChanged, this, &apprecier::currentIndexChanged_slot);
    // Called by hand because the initial index was set before the connection existed.
    currentIndexChanged_slot();
}

apprecier::~apprecier() = default;

int apprecier::rating() const
{
    return m_ui->comboBox->currentData().toInt();
}

QString apprecier::comment() const
{
    const QString text = m_ui->lab_com->toPlainText();
    return text.isEmpty() ? QString() : text;
}

void apprecier::reset()
{
    m_ui->comboBox->setCurrentIndex(0);
    m_ui->lab_com->clear();
}

void apprecier::focusRating()
{
    m_ui->comboBox->setFocus(Qt::OtherFocusReason);
}

void apprecier::ok()
{
    if (rating() == -1) {
        QMessageBox::warning(this, QString(), tr("Select a rating please"), QMessageBox::Ok);
        m_ui->comboBox->setFocus();
        return;
    }
    emit written(this);
    close();
}

void apprecier::cancel()
{
    close();
}

void apprecier::currentIndexChanged_slot()
{
    const int value = rating();
    m_ui->lab_img->setPixmap(value < 0 ? QPixmap() : QPixmap(ratingIconPath(value)));
}

void apprecier::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(QString());
        m_ui->lab_img->setText(QString());
        m_ui->pb_cancel->setText(tr("Cancel"));
        m_ui->pb_ok->setText(tr("Validate"));
    }
}
