/*
 * Saves a record on the portal in fixed steps: check the input, search for similar records, let
 * the user choose among them, and insert a new record if none was chosen. Subclasses supply the
 * values through record() and criteria() and may replace the checks and messages, but not the
 * order, since save() is final. A step that fails or is cancelled yields 0, which keeps
 * ReferenceDialog::ok() from closing the dialog.
 */
#include "portalrecorddialog.h"

#include "application.h"
#include "flux.h"
#include "multiselect.h"
#include "widgethelpers.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {

constexpr int nameWeight = 5;

RemoteData &remote()
{
    return *Application::instance()->remoteData();
}

/// Every field sits in a group box whose title names it.
QString fieldTitle(const QWidget &field)
{
    // The nearest box wins when boxes are nested.
    for (const QWidget *parent = field.parentWidget(); parent; parent = parent->parentWidget()) {
        if (const auto *box = qobject_cast<const QGroupBox *>(parent))
            return box->title();
    }
    return QString();
}

} // namespace

PortalRecordDialog::PortalRecordDialog(ReferenceKind kind, const QString &picture, QSize size, QWidget *parent)
    : ReferenceDialog(picture, size, parent), m_kind(kind)
{}

// For a locality this gives the field "LieuDit_name" with the trimmed name and the weight 5.
QList<PortalRecordDialog::Criterion> PortalRecordDialog::criteria() const
{
    return {{portalTable(m_kind) + "_name", name(), nameWeight}};
}

QString PortalRecordDialog::waitText() const
{
    return tr("Search for similarities. Please wait.");
}

void PortalRecordDialog::reportInsertFailure(const QString &error)
{
    showMessageBox(error);
    hint(tr("Error while adding"), nameField());
}

quint64 PortalRecordDialog::save()
{
    if (!checkInput() || !checkSendable())
        return 0;

    // Taken before the search, because the user can act on the dialog while the portal is being
    // asked. What is inserted is thus what was checked.
    const QVariantHash checkedRecord = record();
    const RemoteData::Rows candidates = findSimilar();
    if (!isVisible()) // cancelled meanwhile
        return 0;
    // Without a search result the user could not see that the record already exists, so nothing is
    // inserted.
    if (remote().hasError()) {
        showMessageBox(remote().errorMessage());
        return 0;
    }
    const quint64 chosen = candidates.isEmpty() ? 0 : choose(candidates);
    return chosen != 0 ? chosen : insert(checkedRecord);
}

bool PortalRecordDialog::checkSendable()
{
    for (QWidget *field : fields()) {
        auto *edit = qobject_cast<QLineEdit *>(field);
        const QString refused = edit ? Flux::firstUnsendable(edit->text().trimmed()) : QString();
        // A Cyrillic letter with the code 0x430 is padded to four digits and shown as "U+0430".
        // toUcs4() gives one number even for a character that takes two UTF-16 units.
        if (!refused.isEmpty()) {
            // The number tells a Greek or Cyrillic letter from the Latin one that it looks like.
            const QString number = QString("U+%1").arg(refused.toUcs4().value(0), 4, 16, QChar('0')).toUpper();
            return hint(tr("\"%1\" holds \"%2\" (%3), a character that the portal cannot store. Please write this "
                           "field without it.")
                            .arg(fieldTitle(*edit), refused, number),
                        edit);
        }
    }
    return true;
}

// The return type is deduced, so this definition has to stand before findSimilar() and insert().
// Callers must keep the guard in a named variable, or the notice would vanish at once.
auto PortalRecordDialog::showWait()
{
    if (const QString text = waitText(); !text.isEmpty())
        showMessage(":/img/wait.png", text, 0);
    return qScopeGuard([this] { hideMessage(); });
}

// The three lists run in parallel: entry i of each belongs to the same criterion. An empty value
// is therefore left out of all of them together.
RemoteData::Rows PortalRecordDialog::findSimilar()
{
    QStringList fields;
    QStringList values;
    QStringList weights;
    for (const Criterion &criterion : criteria()) {
        if (!criterion.value.isEmpty()) {
            fields.append(criterion.field);
            values.append(criterion.value);
            weights.append(QString::number(criterion.weight));
        }
    }
    const auto wait = showWait();
    return remote().getSameRecords(portalTable(m_kind), fields, values, weights);
}

quint64 PortalRecordDialog::choose(const RemoteData::Rows &candidates) const
{
    multiselect chooser(m_kind, candidates);
    execCentredOver(chooser, *this);
    return chooser.id;
}

quint64 PortalRecordDialog::insert(const QVariantHash &record)
{
    // The inner block ends the wait notice before a failure is reported. Both may use the same
    // message window, and a guard that ended later would hide the error.
    QList<quint64> ids;
    {
        const auto wait = showWait();
        ids = remote().insertRecords(portalTable(m_kind), record.keys(), {record}).second;
    }
    // value(0) gives 0 for an empty list too, so an answer without ids counts as a failure.
    if (ids.value(0) == 0)
        reportInsertFailure(remote().errorMessage());
    return ids.value(0);
}
