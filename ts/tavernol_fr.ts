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
    <name>CSynchro</name>
    <message>
        <source>The synchronisation failed: %1</source>
        <translation>La synchronisation a échoué : %1</translation>
    </message>
    <message>
        <source>Creating the local database</source>
        <translation>Création de la base locale</translation>
    </message>
    <message>
        <source>Updating the local database</source>
        <translation>Mise à jour de la base locale</translation>
    </message>
    <message>
        <source>Sending new records</source>
        <translation>Envoi des nouveaux enregistrements</translation>
    </message>
    <message>
        <source>Sending updated records</source>
        <translation>Envoi des enregistrements modifiés</translation>
    </message>
    <message>
        <source>Getting new records</source>
        <translation>Réception des nouveaux enregistrements</translation>
    </message>
    <message>
        <source>Deletion of the deprecated local records</source>
        <translation>Suppression des enregistrements locaux obsolètes</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Cellarmen</source>
        <translation>Cavistes</translation>
    </message>
    <message>
        <source>Suppliers</source>
        <translation>Fournisseurs</translation>
    </message>
    <message>
        <source>Cellars</source>
        <translation>Caves</translation>
    </message>
    <message>
        <source>Storage elements</source>
        <translation>Éléments de rangement</translation>
    </message>
    <message>
        <source>Bottles</source>
        <translation>Bouteilles</translation>
    </message>
    <message>
        <source>Storage cells</source>
        <translation>Cases de rangement</translation>
    </message>
    <message>
        <source>Tasting notes</source>
        <translation>Notes de dégustation</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>Order lines</source>
        <translation>Lignes de commande</translation>
    </message>
</context>
<context>
    <name>CompanyFields</name>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Zip code</source>
        <translation>Code postal</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ville</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Courriel</translation>
    </message>
    <message>
        <source>Web site</source>
        <translation>Site web</translation>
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
    <name>PortalRecordDialog</name>
    <message>
        <source>Search for similarities. Please wait.</source>
        <translation>Recherche de similitudes. Veuillez patienter.</translation>
    </message>
    <message>
        <source>Error while adding</source>
        <translation>Erreur lors de l&apos;ajout</translation>
    </message>
</context>
<context>
    <name>ReferenceDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Validate</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Please enter the name
(2 characters at least)</source>
        <translation>Veuillez saisir le nom
(2 caractères au moins)</translation>
    </message>
</context>
<context>
    <name>SyncOrphans</name>
    <message>
        <source>Recovered bottles</source>
        <translation>Bouteilles récupérées</translation>
    </message>
</context>
<context>
    <name>SyncOwner</name>
    <message>
        <source>The data of the previous account cannot be set aside</source>
        <translation>Les données du compte précédent ne peuvent pas être mises de côté</translation>
    </message>
</context>
<context>
    <name>SyncPortal</name>
    <message>
        <source>The portal&apos;s answer is incomplete or malformed</source>
        <translation>La réponse du portail est incomplète ou mal formée</translation>
    </message>
</context>
<context>
    <name>SyncSchema</name>
    <message>
        <source>The portal&apos;s script does not lead to version %1</source>
        <translation>Le script du portail ne mène pas à la version %1</translation>
    </message>
    <message>
        <source>The portal&apos;s script holds a forbidden statement: %1</source>
        <translation>Le script du portail contient une instruction interdite : %1</translation>
    </message>
</context>
<context>
    <name>SynchroThread</name>
    <message>
        <source>The local database cannot be opened: %1</source>
        <translation>La base locale ne peut pas être ouverte : %1</translation>
    </message>
</context>
<context>
    <name>TagLinks</name>
    <message>
        <source>Database transaction failure</source>
        <translation>Échec de la transaction dans la base de données</translation>
    </message>
    <message>
        <source>Tag reading failure (%1)</source>
        <translation>Échec de la lecture du tag (%1)</translation>
    </message>
</context>
<context>
    <name>appellation_form</name>
    <message>
        <source>Appellation</source>
        <translation>Appellation</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Provenance</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Please select a category</source>
        <translation>Veuillez choisir une catégorie</translation>
    </message>
    <message>
        <source>Please select an origin</source>
        <translation>Veuillez choisir une provenance</translation>
    </message>
    <message>
        <source>Add an appellation</source>
        <translation>Ajouter une appellation</translation>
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
<context>
    <name>choiceelement</name>
    <message>
        <source>Select</source>
        <translation>Choisir</translation>
    </message>
</context>
<context>
    <name>domainechateau_form</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Add a denomination (domain, chateau, ...)</source>
        <translation>Ajouter une dénomination (domaine, château, ...)</translation>
    </message>
</context>
<context>
    <name>fournisseur_form</name>
    <message>
        <source>Please choose a country</source>
        <translation>Veuillez choisir un pays</translation>
    </message>
    <message>
        <source>Error while adding</source>
        <translation>Erreur lors de l&apos;ajout</translation>
    </message>
    <message>
        <source>Error while modifying</source>
        <translation>Erreur lors de la modification</translation>
    </message>
    <message>
        <source>Add a provider</source>
        <translation>Ajouter un fournisseur</translation>
    </message>
    <message>
        <source>Edit the provider</source>
        <translation>Modifier le fournisseur</translation>
    </message>
    <message>
        <source>Provider name</source>
        <translation>Nom du fournisseur</translation>
    </message>
</context>
<context>
    <name>lieudit_form</name>
    <message>
        <source>Locality name</source>
        <translation>Nom du lieu-dit</translation>
    </message>
    <message>
        <source>Area (in hectare)</source>
        <translation>Superficie (en hectares)</translation>
    </message>
    <message>
        <source>Adding failure</source>
        <translation>Échec de l&apos;ajout</translation>
    </message>
    <message>
        <source>Add a locality</source>
        <translation>Ajouter un lieu-dit</translation>
    </message>
</context>
<context>
    <name>multiselect</name>
    <message>
        <source>Suggestions</source>
        <translation>Suggestions</translation>
    </message>
    <message>
        <source>One or many records already exists meeting the data you entered. Thanks to verify if they already exist. You can, if any, continue with the data you entered.</source>
        <translation>Une ou plusieurs fiches ressemblent aux données que vous avez saisies. Merci de vérifier si la vôtre existe déjà. Sinon, vous pouvez continuer avec vos données.</translation>
    </message>
    <message>
        <source>Continue with my data</source>
        <translation>Continuer avec mes données</translation>
    </message>
</context>
<context>
    <name>producteur_form</name>
    <message>
        <source>Please select a country</source>
        <translation>Veuillez choisir un pays</translation>
    </message>
    <message>
        <source>Searching for similarities. Please wait.</source>
        <translation>Recherche de similitudes. Veuillez patienter.</translation>
    </message>
    <message>
        <source>Adding failure</source>
        <translation>Échec de l&apos;ajout</translation>
    </message>
    <message>
        <source>Add a producer</source>
        <translation>Ajouter un producteur</translation>
    </message>
    <message>
        <source>Producer name</source>
        <translation>Nom du producteur</translation>
    </message>
</context>
</TS>
