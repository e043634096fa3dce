/*
 * Serves country flags and label pictures, and stores the label that a user sends for one vintage
 * of a wine. Flags are files of the host, while labels are rows of Etiquette.
 */
#include "requesthandlers.h"

#include "refusal.h"

namespace portal {
namespace {

constexpr char flagFolder[] = "/usr/share/flags/countries/16x11/";
constexpr qsizetype maxPictureBytes = qsizetype(8) << 20;

} // namespace

QByteArray getFlag(const Call &call)
{
    const QVariant code = call.store.value("SELECT lower(Country_sDesc) FROM Country WHERE Country_id = ?",
                                           {call.request.number("param0")});
    QFile flag(flagFolder + code.toString() + ".png");
    // A flag file that cannot be opened gives an empty reply, not a refusal.
    return flag.open(QIODevice::ReadOnly) ? flag.readAll() : QByteArray();
}

// Users share their pictures, but nobody's replaces the one that a user has sent.
QByteArray getEtiquette(const Call &call)
{
    // The comparison with the caller's id is 1 for their own picture, so DESC puts it first; among
    // the others the lowest rowid wins.
    return call.store
        .value("SELECT Etiquette_picture FROM Etiquette WHERE Vin_id = ? AND Vin_millesime = ?"
               " ORDER BY SystemUser_id = ? DESC, rowid",
               {call.request.number("param0"), call.request.number("param1"), call.user})
        .toByteArray();
}

QByteArray setVinPicture(const Call &call)
{
    const Id wine = call.request.number("param0");
    requireVisible(call, "Vin", wine);
    const QByteArray picture = call.request.bytes("param2");
    // JPEG data begins with the bytes FF D8 FF.
    if (!picture.startsWith("\xFF\xD8\xFF") || picture.size() > maxPictureBytes)
        throw Refusal(Refusal::Malformed, "A label must be a JPEG picture of at most 8 MB");

    // REPLACE removes a row with the same unique key first, and the new row gets a new token.
    call.store.run("REPLACE INTO Etiquette (Vin_id, Vin_millesime, SystemUser_id, Etiquette_token, Etiquette_picture)"
                   " VALUES (?, ?, ?, ?, ?)",
                   {wine, call.request.number("param1"), call.user, randomToken(), picture});
    return "OK";
}

} // namespace portal
