#pragma once

#include <QDialog>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class Combopleter;
class StorageWidget;
struct ReferenceChoices;

namespace Ui {
class ficmodif;
}

/// The small dialog that asks for one value or one confirmation. It checks the input, and writes only through the
/// save that its caller gives it.
class ficmodif : public QDialog
{
    Q_OBJECT

public:
    /// What is asked, with the values given -> the result.
    enum Type {
        None,
        Garde,       ///< minimum, maximum -> the same
        Format,      ///< capacity name, id -> the same, or two nulls
        Conso,       ///< -> date, time, rating or null, comment or null
        Mil,         ///< vintage -> the same, or null
        Robe,        ///< colour name, id, code -> the same
        Prix,        ///< price -> the same
        Com,         ///< comment -> the same, or null
        NomCave,     ///< name -> the same
        Delete,      ///< nothing: the title is the question
        Storage,     ///< cellar id, element id -> element id
        Duplicate,   ///< -> count, incoming date
        Print,       ///< title of the modes -> per bottle, then the ten options in the order of printOptions()
        DateIn,      ///< incoming date -> the same
        StorageName, ///< name, grid allowed[, rows, columns, minimum rows and columns] -> name, grid[, rows, columns]
    };

    ficmodif(const QString &title, Type kind, const QVariantList &values, QWidget *parent = nullptr);
    ~ficmodif() override;

    /// Runs the dialog modally, centred over a widget, and returns `validated`.
    bool execOver(const QWidget &owner);

    /// What stores a valid answer before the dialog closes. When the file refuses it, the user reads why in a box
    /// and the dialog stays open with what they typed, so that they can save again once the file takes it.
    void setSave(std::function<void(const QVariantList &result)> save) { m_save = std::move(save); }

    bool validated = false;
    /// Meaningful only when `validated` is true.
    QVariantList result;

signals:
    void addChild(quint64 id, StorageWidget *tree);
    void delChild(quint64 id, StorageWidget *tree);
    void editChild(quint64 id, const QString &name, StorageWidget *tree);

protected:
    void changeEvent(QEvent *event) override;

private:
    /// Nothing when the input is refused.
    using Answer = std::optional<QVariantList>;

    void preparePage(const QVariantList &values);
    void prepareKeeping(const QVariantList &values);
    void prepareConsumption();
    void fillVintages(const QVariant &current);
    void fillChoices(Combopleter *combo, const ReferenceChoices &list, const QVariant &currentId);
    void prepareStorage(const QVariantList &values);
    void prepareStorageName(const QVariantList &values);
    void currentIndexChanged_slot();

    void ok();
    Answer answer();
    Answer keepingPeriod();
    Answer capacity();
    Answer consumption();
    Answer vintage();
    Answer colour();
    Answer price();
    Answer cellarName();
    Answer storageName();
    QVariantList printOptions() const;
    Answer refuse(const QString &reason, const QString &title = tr("Editing failure"));

    std::unique_ptr<Ui::ficmodif> m_ui;
    Type m_kind;
    QHash<quint64, QString> m_rvbByColorId;
    bool m_hadGrid = false;
    std::function<void(const QVariantList &)> m_save;
};
