/*
 * Drives the dialog that asks for one value through tables of cases: each case opens it over an
 * owner widget, acts on its fields by object name, presses OK and compares the outcome with the
 * expected text and values. execOver() does not return until the dialog closes, so the steps that
 * act on it are queued first with onNextDialog(), and an expected refusal is queued after them
 * with onNextMessageBox(). pendingDialogs() must be 0 afterwards, which shows that nothing awaited
 * failed to appear. The last two tests measure the room for the title and check that unknown kinds
 * throw.
 */
#include "ficmodif.h"
#include "testing.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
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
        // Handed to the constructor as it stands. The list that comes back may be shorter: a
        // storage element given six values returns four.
        QVariantList values;
        // Runs on the open dialog before OK is pressed. Left empty, the starting values are
        // confirmed unchanged.
        std::function<void(QDialog *)> edit;
        /// Empty when the input is refused.
        QVariantList result;
        // Also decides the expected outcome: an empty text means that the dialog must accept, any
        // other that it must refuse with exactly these words.
        QString warning = {};
    };

    static std::function<void(QDialog *)> typeIn(const QString &field, const QString &text)
    {
        // Both strings are captured by value, because the function runs long after typeIn() has
        // returned. A combo box gets its edit text set, not an index, so that values outside its
        // list can be entered too.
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
        // A null that keeps the int type, expected when the vintage field is emptied.
        const QVariant nullInt(QMetaType::fromType<int>());
        // Names are trimmed: "  Rack B " gives "Rack B", and two blanks alone count as no name.
        // For a period of 2 to 8, a minimum of 10 lies above the maximum and is refused, while a
        // maximum of 33 is taken. An empty price is 0, not an error.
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
                // Calling an empty std::function throws, so a case without an edit must skip the
                // call.
                if (entry.edit)
                    entry.edit(shown);
                click(child(shown, "pb_ok"));
                // A refusal leaves the dialog open. Without Cancel, execOver() would never return
                // and the test would hang.
                if (shown->isVisible())
                    click(child(shown, "pb_cancel"));
            });
            // Queued second, since the warning comes up while the dialog handles OK. Queued for an
            // accepted case, it would stay pending and fail the count below.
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

    /// Prices typed key by key: the field takes either decimal sign and nothing above 10000.
    void typedPricesStayWithinBounds()
    {
        struct Typed
        {
            // Sent one key at a time, so that the field judges each intermediate text and not just
            // the final one.
            const char *keys;
            QString shown;
            /// Null when the price is refused.
            QVariant price;
        };
        // A key that would spoil the text is dropped and the following ones still count. In
        // "10001" the last 1 would exceed 10000, so "1000" stays. In "99999.99" the fifth 9 is
        // dropped and ".99" follows, which gives 9999.99. "1e3" loses its letter and reads 13.
        const QList<Typed> cases = {
            {"12,5", "12,5", 12.5f},
            {"12.5", "12.5", 12.5f},
            {"10000", "10000", 10000.0f},
            {"10000,00", "10000,00", 10000.0f},
            {"10000.01", "10000.0", 10000.0f},
            {"99999.99", "9999.99", 9999.99f},
            {"10001", "1000", 1000.0f},
            {"12.345", "12.34", 12.34f},
            {"-5", "5", 5.0f},
            {"1e3", "13", 13.0f},
            {"inf", "", 0.0f},
            {",", ",", {}},
        };

        QWidget owner;
        owner.resize(600, 400);
        owner.show();
        for (const Typed &entry : cases) {
            ficmodif dialog("Price", ficmodif::Prix, {3.0});
            QString shown;
            QString warning;
            onNextDialog([&](QDialog *opened) {
                auto *field = child<QLineEdit>(opened, "le_prix");
                // Removes the 3.0 that the dialog starts with, so that the text comes from the
                // typed keys alone.
                field->clear();
                QTest::keyClicks(field, entry.keys);
                shown = field->text();
                click(child(opened, "pb_ok"));
                if (opened->isVisible())
                    click(child(opened, "pb_cancel"));
            });
            // An invalid QVariant marks a refusal and differs from 0, which is the accepted price
            // of an empty field.
            if (!entry.price.isValid())
                onNextMessageBox(&warning);
            const bool validated = dialog.execOver(owner);
            QCOMPARE(pendingDialogs(), 0);
            QVERIFY2(shown == entry.shown, entry.keys);
            QVERIFY2(validated == entry.price.isValid(), entry.keys);
            if (validated)
                QVERIFY2(dialog.result == QVariantList{entry.price}, entry.keys);
            else
                QCOMPARE(warning, "Please enter a valid price");
        }

        // A stored price beyond the bound is shown, but not written back.
        ficmodif dialog("Price", ficmodif::Prix, {12000.0});
        QString warning;
        onNextDialog([&warning](QDialog *opened) {
            // The bound holds back typing but not the value given at the start, which appears with
            // two decimals.
            QCOMPARE(child<QLineEdit>(opened, "le_prix")->text(), "12000.00");
            click(child(opened, "pb_ok"));
            click(child(opened, "pb_cancel"));
        });
        onNextMessageBox(&warning);
        QVERIFY(!dialog.execOver(owner));
        QCOMPARE(warning, "Please enter a valid price");
    }

    /// The French questions of the two confirmations, under the title bar of a window manager on an 800 by 600
    /// screen: the dialog leaves the bar room for the whole question beside its icon and buttons, and the button
    /// that the dialog starts on, "Cancel" for a deletion, shows the keyboard.
    void theQuestionsAreWholeInTheTitleBar()
    {
        const TestLanguage french("fr");
        QWidget owner;
        owner.resize(800, 560);
        owner.show();
        for (const auto &[question, kind] : {std::pair{"Supprimer définitivement cette bouteille ?", ficmodif::Delete},
                                             std::pair{"Comment voulez-vous imprimer votre cave ?", ficmodif::Print}}) {
            ficmodif dialog(question, kind, {"Imprimer les vins / les bouteilles"});
            onNextDialog([question, kind](QDialog *shown) {
                // The window system activates a window some time after it is shown, and the focus
                // checks below mean nothing before that.
                QTRY_VERIFY(shown->isActiveWindow());
                QFont bold = QApplication::font();
                bold.setBold(true);
                const QFontMetrics metrics(bold);
                // Each of the icon and the three buttons is about as wide as the bar is high, with its margins.
                const int bar =
                    std::max(shown->geometry().top() - shown->frameGeometry().top(), 2 * metrics.lineSpacing());
                // Without a frame the measured bar height is 0, and two line heights are used. For
                // a bar of 30 and a question 300 pixels wide, 300 + 4 * 30 = 420 pixels are
                // needed.
                const int needed = metrics.horizontalAdvance(question) + 4 * bar;
                QVERIFY2(shown->width() >= needed,
                         qPrintable(QString("%1 px for %2: %3").arg(shown->width()).arg(needed).arg(question)));
                if (kind == ficmodif::Delete) {
                    auto *cancel = child(shown, "pb_cancel");
                    QCOMPARE(QApplication::focusWidget(), cancel);
                    QVERIFY(drawsFocus(cancel, child(shown, "pb_ok")));
                }
                // Closes the dialog so that execOver() returns. Its answer plays no part in this
                // test.
                shown->reject();
            });
            dialog.execOver(owner);
            QCOMPARE(pendingDialogs(), 0);
        }
    }

    // The constructor itself must throw, both for None and for a number cast to the enum, so that
    // a wrong kind never gets as far as an open dialog.
    void noKindOutsideTheList()
    {
        for (const ficmodif::Type kind : {ficmodif::None, ficmodif::Type(15)})
            QVERIFY_THROWS_EXCEPTION(std::exception, ficmodif("?", kind, {}));
    }
};

// The class is declared in a .cpp file, so the moc output included below is needed for its
// Q_OBJECT code to link.
TAVERNOL_TEST(FieldEditorTest)
#include "tst_fieldeditor.moc"
