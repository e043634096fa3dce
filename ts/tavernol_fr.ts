<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Application</name>
    <message>
        <source>SQL failure</source>
        <translation>Erreur SQL</translation>
    </message>
    <message>
        <source>Network failure</source>
        <translation>Erreur réseau</translation>
    </message>
    <message>
        <source>Generic failure</source>
        <translation>Erreur générale</translation>
    </message>
    <message>
        <source>Standard failure</source>
        <translation>Erreur standard</translation>
    </message>
    <message>
        <source>Unknown failure</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>Unmanaged exception thrown!</source>
        <translation>Exception non gérée !</translation>
    </message>
    <message>
        <source>Exception thrown: %1</source>
        <translation>Exception levée : %1</translation>
    </message>
</context>
<context>
    <name>Bottle</name>
    <message>
        <source>No period of keeping</source>
        <translation>Pas de période de garde</translation>
    </message>
    <message>
        <source> since %1</source>
        <translation> depuis %1</translation>
    </message>
    <message>
        <source>To be kept between %1 and %2 years</source>
        <translation>À garder entre %1 et %2 ans</translation>
    </message>
    <message>
        <source>To be kept one year</source>
        <translation>À garder un an</translation>
    </message>
    <message>
        <source>To be kept %1 years</source>
        <translation>À garder %1 ans</translation>
    </message>
    <message>
        <source>To be kept at least one year</source>
        <translation>À garder au moins un an</translation>
    </message>
    <message>
        <source>To be kept at least %1 years</source>
        <translation>À garder au moins %1 ans</translation>
    </message>
    <message>
        <source>To be kept up to one year</source>
        <translation>À garder jusqu&apos;à un an</translation>
    </message>
    <message>
        <source>To be kept up to %1 years</source>
        <translation>À garder jusqu&apos;à %1 ans</translation>
    </message>
</context>
<context>
    <name>ImageEditorForm</name>
    <message>
        <source>Rotate right</source>
        <translation>Pivoter à droite</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Pivoter à gauche</translation>
    </message>
    <message>
        <source>Flip horizontal</source>
        <translation>Miroir horizontal</translation>
    </message>
    <message>
        <source>Flip vertical</source>
        <translation>Miroir vertical</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Validate</source>
        <translation>Valider</translation>
    </message>
</context>
<context>
    <name>chart</name>
    <message>
        <source>Label</source>
        <translation>Libellé</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantité</translation>
    </message>
</context>
</TS>
