/*
 * Shows the similar records that the portal found, one row for each, and lets the user take one of
 * them or go on with their own entry. The outcome is left in `id`, which
 * PortalRecordDialog::choose() reads after the dialog has closed: 0 leads to an insertion, any
 * other value replaces it.
 */
#include "multiselect.h"

#include "application.h"
#include "choiceelement.h"
#include "texthelpers.h"
#include "ui_multiselect.h"
#include "widgethelpers.h"

multiselect::multiselect(ReferenceKind kind, const RemoteData::Rows &candidates, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::multiselect>()), m_kind(kind)
{
    m_ui->setupUi(this);
    setStyleSheet(resourceText(":/reference/multiselect.qss"));
    connect(m_ui->pb_ok, &QPushButton::clicked, this, &multiselect::ok);

    RemoteData &remote = *Application::instance()->remoteData();
    for (const SimilarRecord &record : describeCandidates(remote, kind, candidates)) {
        auto *row =
            new choiceelement(record.id, record.name, record.description, referencePicture(kind), record.percent);
        connect(row, &choiceelement::selected, this, &multiselect::select);
        m_ui->vl->addWidget(row);
    }
    // Tested after the loop because describeCandidates() reports a failure only through the
    // client's last error. The dialog stays usable without rows: the button still leads on to the
    // user's own record.
    if (remote.hasError())
        showMessageBox(remote.errorMessage());
}

multiselect::~multiselect() = default;

void multiselect::ok()
{
    id = 0;
    close();
}

// The choice counts only if the portal answers exactly "OK" and reports no error. Otherwise the
// dialog stays open and `id` goes back to 0, so that closing it later is not taken for a choice.
void multiselect::select(quint64 paramid)
{
    id = paramid;
    RemoteData &remote = *Application::instance()->remoteData();
    if (remote.generalize(portalTable(m_kind), paramid) == "OK" && !remote.hasError()) {
        close();
        return;
    }
    id = 0;
    showMessageBox(remote.errorMessage());
}

void multiselect::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
