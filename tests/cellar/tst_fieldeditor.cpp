#include "ficmodif.h"
#include "testing.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

/// The dialog that asks for one value: what each kind gives back, and what it refuses.
class FieldEditorTest : public QObject
{
    Q_OBJECT

    struct Case
    {
        const char *name;
        ficmodif::Type kind;
        QVariantList values;
        std::function<void(QDialog *)> edit;
        /// Empty when the input is refused.
        QVariantList result;
        QString warning = {};
    };

    static std::function<void(QDialog *)> typeIn(const QString &field, const QString &text)
    {
        return [field, text](QDialog *dialog) {
            if (auto *combo = dialog->findChild<QComboBox *>(field))
                combo->setEditText(text);
            else
                child<QLineEdit>(dialog, field)->setText(text);
        };
    }

private slots:
    void eachKindGivesBackItsValues()
    {
        const QVariant nullInt(QMetaType::fromType<int>());
        const QList<Case> cases = {
            {"a plain storage element",
             ficmodif::StorageName,
             {"Rack", true},
             typeIn("l_nameStrorage", "  Rack B "),
             {"Rack B", false}},
            {"an element that may have no grid", ficmodif::StorageName, {"Rack", false}, {}, {"Rack", false}},
            {"an element that keeps its grid",
             ficmodif::StorageName,
             {"Rack", true, 5, 4, 3, 2},
             {},
             {"Rack", true, 5, 4}},
            {"a storage element without a name",
             ficmodif::StorageName,
             {"Rack", true},
             typeIn("l_nameStrorage", "  "),
             {},
             "The name of the storage can not be empty"},
            {"a keeping period", ficmodif::Garde, {2, 8}, typeIn("cb_gardemax", "33"), {2u, 33u}},
            {"a keeping period upside down",
             ficmodif::Garde,
             {2, 8},
             typeIn("cb_gardemin", "10"),
             {},
             "Please enter a minimum period of keeping lower than the maximum period of keeping"},
            {"a price with a comma", ficmodif::Prix, {3.0}, typeIn("le_prix", "12,5"), {12.5f}},
            {"no price", ficmodif::Prix, {3.0}, typeIn("le_prix", ""), {0.0f}},
            {"no vintage", ficmodif::Mil, {2010}, typeIn("cb_mil", ""), {nullInt}},
            {"a vintage out of the list",
             ficmodif::Mil,
             {2010},
             typeIn("cb_mil", "1800"),
             {},
             "Please select a valid vintage"},
            {"a cellar name", ficmodif::NomCave, {"Cave"}, typeIn("le_nomcave", " Cave du bas "), {"Cave du bas"}},
            {"no cellar name",
             ficmodif::NomCave,
             {"Cave"},
             typeIn("le_nomcave", ""),
             {},
             "The name of the cellar can not be empty"},
            {"a confirmation", ficmodif::Delete, {}, {}, {}},
        };

        QWidget owner;
        owner.resize(600, 400);
        owner.show();
        for (const Case &entry : cases) {
            ficmodif dialog(entry.name, entry.kind, entry.values);
            QString warning;
            onNextDialog([&entry](QDialog *shown) {
                if (entry.edit)
                    entry.edit(shown);
                click(child(shown, "pb_ok"));
                if (shown->isVisible())
                    click(child(shown, "pb_cancel"));
            });
            if (!entry.warning.isEmpty())
                onNextMessageBox(&warning);
            const bool validated = dialog.execOver(owner);
            QCOMPARE(pendingDialogs(), 0);
            QVERIFY2(validated == entry.warning.isEmpty(), entry.name);
            QCOMPARE(warning, entry.warning);
            if (validated)
                QVERIFY2(dialog.result == entry.result, entry.name);
        }
    }

    void noKindOutsideTheList()
    {
        for (const ficmodif::Type kind : {ficmodif::None, ficmodif::Type(15)})
            QVERIFY_THROWS_EXCEPTION(std::exception, ficmodif("?", kind, {}));
    }
};

TAVERNOL_TEST(FieldEditorTest)
#include "tst_fieldeditor.moc"
