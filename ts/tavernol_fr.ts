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
</TS>
