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
    <name>AppreciationLine</name>
    <message>
        <source>Remove this appreciation</source>
        <translation>Supprimer cette appréciation</translation>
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
    <name>BottleActions</name>
    <message>
        <source>No bottle linked to the appreciation</source>
        <translation>Aucune bouteille liée à l&apos;appréciation</translation>
    </message>
</context>
<context>
    <name>BottleEntryPage</name>
    <message>
        <source>Quick Search</source>
        <translation>Recherche rapide</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-size:20pt; font-weight:600; color:#003000&quot;&gt;Add bottles&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;You intend to add element to your cellar.&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;To do so, you just have to enter information related to this bottle.&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;As you are entering information along, you see a series of proposals. If no proposal fit, you can create one by using the “&lt;b style=&quot;color:#003000&quot;&gt;Add&lt;/b&gt;” button to the right of the field concerned.&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;Once you have filled at least one significant field, a “&lt;b style=&quot;color:#003000&quot;&gt;Quick Search&lt;/b&gt;” is performed. A list of existing wine appears. If you recognize yours, you just have to click on it in order to fill in the fields belonging to the “&lt;b style=&quot;color:#003000&quot;&gt;technical details of the wine&lt;/b&gt;” automatically.&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;If you decide not to use the quick search, you can disable it by unchecking the rectangle to the left of it.&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;You just have to click on the “&lt;b style=&quot;color:#003000&quot;&gt;Add&lt;/b&gt;” button at the bottom of this page so that the bottle is added to your cellar!&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-size:20pt; font-weight:600; color:#003000&quot;&gt;Ajouter des bouteilles&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;Vous souhaitez ajouter des bouteilles à votre cave.&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;Pour cela, il vous suffit de saisir les informations qui les concernent.&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;Des propositions apparaissent au fil de la saisie. Si aucune ne convient, vous pouvez en créer une avec le bouton « &lt;b style=&quot;color:#003000&quot;&gt;Ajouter&lt;/b&gt; » situé à droite du champ concerné.&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;Dès qu&apos;un champ significatif est rempli, une « &lt;b style=&quot;color:#003000&quot;&gt;Recherche rapide&lt;/b&gt; » est lancée et une liste de vins apparaît. Si vous reconnaissez le vôtre, cliquez dessus pour remplir automatiquement la « &lt;b style=&quot;color:#003000&quot;&gt;fiche technique du vin&lt;/b&gt; ».&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;Si vous ne souhaitez pas utiliser la recherche rapide, décochez la case située à sa gauche.&lt;/p&gt;&lt;p align=&quot;justify&quot;&gt;Il ne reste qu&apos;à cliquer sur le bouton « &lt;b style=&quot;color:#003000&quot;&gt;Ajouter&lt;/b&gt; » en bas de cette page pour que la bouteille rejoigne votre cave !&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Specifications of the wine</source>
        <translation>Fiche technique du vin</translation>
    </message>
    <message>
        <source>Appellation</source>
        <translation>Appellation</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Add an appellation</source>
        <translation>Ajouter une appellation</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Cru</source>
        <translation>Cru</translation>
    </message>
    <message>
        <source>Producer</source>
        <translation>Producteur</translation>
    </message>
    <message>
        <source>Add a producer</source>
        <translation>Ajouter un producteur</translation>
    </message>
    <message>
        <source>Denomination</source>
        <translation>Dénomination</translation>
    </message>
    <message>
        <source>Add a domain, chateau...</source>
        <translation>Ajouter un domaine, un château...</translation>
    </message>
    <message>
        <source>Locality</source>
        <translation>Lieu-dit</translation>
    </message>
    <message>
        <source>Add a locality</source>
        <translation>Ajouter un lieu-dit</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Rangement</translation>
    </message>
    <message>
        <source>Specifications of the bottles</source>
        <translation>Fiche technique des bouteilles</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Millésime</translation>
    </message>
    <message>
        <source>Minimum period of keeping</source>
        <translation>Garde minimale</translation>
    </message>
    <message>
        <source>Maximum period of keeping</source>
        <translation>Garde maximale</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Fournisseur</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Edit a provider</source>
        <translation>Modifier un fournisseur</translation>
    </message>
    <message>
        <source>Add a provider</source>
        <translation>Ajouter un fournisseur</translation>
    </message>
    <message>
        <source>barcode (EAN13)</source>
        <translation>Code-barres (EAN13)</translation>
    </message>
    <message>
        <source>Date in</source>
        <translation>Date d&apos;entrée</translation>
    </message>
    <message>
        <source>Price (per unity)</source>
        <translation>Prix (à l&apos;unité)</translation>
    </message>
    <message>
        <source>Number of bottles to be added to the cellar</source>
        <translation>Nombre de bouteilles à ajouter à la cave</translation>
    </message>
    <message>
        <source>Free comment</source>
        <translation>Commentaire libre</translation>
    </message>
    <message>
        <source>Back to the cellar</source>
        <translation>Retour à la cave</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>WARNING, if you are not connected to the Internet, you only have access to the informations already in your possession.</source>
        <translation>ATTENTION, sans connexion à Internet, vous n&apos;avez accès qu&apos;aux informations déjà en votre possession.</translation>
    </message>
    <message>
        <source>Server disconnected</source>
        <translation>Serveur déconnecté</translation>
    </message>
    <message>
        <source>You can not add bottles when you are not connected to the server</source>
        <translation>Vous ne pouvez pas ajouter de bouteilles sans être connecté au serveur</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>This kind of wine does not yet exists in your data</source>
        <translation>Ce type de vin n&apos;existe pas encore dans vos données</translation>
    </message>
    <message>
        <source>Please select a valid appellation</source>
        <translation>Veuillez choisir une appellation valide</translation>
    </message>
    <message>
        <source>Please select a vintage.</source>
        <translation>Veuillez choisir un millésime.</translation>
    </message>
    <message>
        <source>Please select a valid vintage, or do not edit any one</source>
        <translation>Veuillez choisir un millésime valide, ou n&apos;en saisir aucun</translation>
    </message>
    <message>
        <source>The minimum period of keeping must be zero or a positive integer lower than 500.</source>
        <translation>La durée de garde minimale doit être un entier positif ou nul, inférieur à 500.</translation>
    </message>
    <message>
        <source>The maximum period of keeping must be zero or a positive integer lower than 500.</source>
        <translation>La durée de garde maximale doit être un entier positif ou nul, inférieur à 500.</translation>
    </message>
    <message>
        <source>Error, the minimum period of keeping must be lower than (or equal to) the maximum period of keeping</source>
        <translation>Erreur, la durée de garde minimale doit être inférieure (ou égale) à la durée de garde maximale</translation>
    </message>
    <message>
        <source>Please select a valid format</source>
        <translation>Veuillez choisir un format valide</translation>
    </message>
    <message>
        <source>Please enter a valid price or do not enter any one.</source>
        <translation>Veuillez saisir un prix valide, ou n&apos;en saisir aucun.</translation>
    </message>
    <message>
        <source>Please select a valid quantity (between 1 and 100)</source>
        <translation>Veuillez choisir une quantité valide (entre 1 et 100)</translation>
    </message>
    <message>
        <source>The appellation does not exists, please add it.</source>
        <translation>Cette appellation n&apos;existe pas, veuillez l&apos;ajouter.</translation>
    </message>
    <message>
        <source>This producer does not exist, please add it.</source>
        <translation>Ce producteur n&apos;existe pas, veuillez l&apos;ajouter.</translation>
    </message>
    <message>
        <source>This denomination does not exists, please add it.</source>
        <translation>Cette dénomination n&apos;existe pas, veuillez l&apos;ajouter.</translation>
    </message>
    <message>
        <source>This locality does not exists. Please append it.</source>
        <translation>Ce lieu-dit n&apos;existe pas. Veuillez l&apos;ajouter.</translation>
    </message>
    <message>
        <source>This supplier does not exists. Please append it.</source>
        <translation>Ce fournisseur n&apos;existe pas. Veuillez l&apos;ajouter.</translation>
    </message>
    <message>
        <source>No provider selected</source>
        <translation>Aucun fournisseur sélectionné</translation>
    </message>
    <message>
        <source>You can edit only your providers</source>
        <translation>Vous ne pouvez modifier que vos propres fournisseurs</translation>
    </message>
    <message>
        <source>Quick Search (no matches)</source>
        <translation>Recherche rapide (aucun résultat)</translation>
    </message>
    <message>
        <source> Quick Search (one shown result)</source>
        <translation> Recherche rapide (un résultat affiché)</translation>
    </message>
    <message>
        <source> Quick Search (%1 shown results)</source>
        <translation> Recherche rapide (%1 résultats affichés)</translation>
    </message>
    <message>
        <source> Quick Search (%1 shown results out of %2 availables results)</source>
        <translation> Recherche rapide (%1 résultats affichés sur %2 disponibles)</translation>
    </message>
    <message>
        <source>Please enter a price between 0 and %1, or do not enter any one.</source>
        <translation>Veuillez saisir un prix entre 0 et %1, ou n&apos;en saisir aucun.</translation>
    </message>
</context>
<context>
    <name>BottleSheet</name>
    <message>
        <source>General informations</source>
        <translation>Informations générales</translation>
    </message>
    <message>
        <source>Producer</source>
        <translation>Producteur</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Fournisseur</translation>
    </message>
    <message>
        <source>Grapes list</source>
        <translation>Liste des cépages</translation>
    </message>
    <message>
        <source>Appreciations list</source>
        <translation>Liste des appréciations</translation>
    </message>
    <message>
        <source>Price, tag, barcode</source>
        <translation>Prix, tag, code-barres</translation>
    </message>
    <message>
        <source>Manage my bottle</source>
        <translation>Gérer ma bouteille</translation>
    </message>
    <message>
        <source>Grape(s)</source>
        <translation>Cépage(s)</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Millésime</translation>
    </message>
    <message>
        <source>Without vintage</source>
        <translation>Sans millésime</translation>
    </message>
    <message>
        <source>Period of keeping</source>
        <translation>Période de garde</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Provenance</translation>
    </message>
    <message>
        <source>Vineyard</source>
        <translation>Cru</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Designation (domain, chateau, ...)</source>
        <translation>Dénomination (domaine, château, ...)</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Incoming date</source>
        <translation>Date d&apos;entrée</translation>
    </message>
    <message>
        <source>Outcoming date</source>
        <translation>Date de sortie</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Rangement</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Prix</translation>
    </message>
    <message>
        <source>Electronic tag</source>
        <translation>Tag électronique</translation>
    </message>
    <message>
        <source>Barcode (EAN13)</source>
        <translation>Code-barres (EAN13)</translation>
    </message>
    <message>
        <source>Free comment</source>
        <translation>Commentaire libre</translation>
    </message>
    <message>
        <source>No comments yet</source>
        <translation>Pas encore de commentaire</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ville</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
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
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Consume</source>
        <translation>Consommer</translation>
    </message>
    <message>
        <source>Dissociate the tag</source>
        <translation>Dissocier le tag</translation>
    </message>
    <message>
        <source>Associate a tag</source>
        <translation>Associer un tag</translation>
    </message>
    <message>
        <source>Add an appreciation and a notation here</source>
        <translation>Ajoutez ici une appréciation et une note</translation>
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
    <message>
        <source>Connecting to the portal</source>
        <translation>Connexion au portail</translation>
    </message>
    <message>
        <source>One or more records are too large for the portal and stay on this computer: shorten their text, then synchronise again</source>
        <translation>Un ou plusieurs enregistrements sont trop grands pour le portail et restent sur cet ordinateur : raccourcissez leur texte, puis synchronisez à nouveau</translation>
    </message>
    <message>
        <source>%1: a record of %2 MB is more than the portal takes (%3 MB); it stays on this computer</source>
        <translation>%1 : un enregistrement de %2 Mo dépasse ce que le portail accepte (%3 Mo) ; il reste sur cet ordinateur</translation>
    </message>
</context>
<context>
    <name>CaveWidget</name>
    <message>
        <source>Manage my cellar</source>
        <translation>Gérer ma cave</translation>
    </message>
    <message>
        <source>Quick access</source>
        <translation>Accès rapide</translation>
    </message>
    <message>
        <source>Press &quot;CTRL&quot; + &quot;R&quot; to collapse all / expand all</source>
        <translation>Appuyez sur « Ctrl » + « R » pour tout replier / tout déplier</translation>
    </message>
    <message>
        <source>Without vintage</source>
        <translation>Sans millésime</translation>
    </message>
    <message>
        <source>Data prepocessing...</source>
        <translation>Préparation des données...</translation>
    </message>
    <message>
        <source>Per vintage</source>
        <translation>Par millésime</translation>
    </message>
    <message>
        <source>Per origin</source>
        <translation>Par provenance</translation>
    </message>
    <message>
        <source>Show bottles...</source>
        <translation>Affichage des bouteilles...</translation>
    </message>
    <message>
        <source>No bottle</source>
        <translation>Aucune bouteille</translation>
    </message>
    <message numerus="yes">
        <source>%n bottle(s)</source>
        <translation>
            <numerusform>%n bouteille</numerusform>
            <numerusform>%n bouteilles</numerusform>
        </translation>
    </message>
    <message>
        <source>Update bottles...</source>
        <translation>Mise à jour des bouteilles...</translation>
    </message>
    <message>
        <source>Sort by vintage then origin...</source>
        <translation>Tri par millésime puis par provenance...</translation>
    </message>
    <message>
        <source>Sort by origin then vintage...</source>
        <translation>Tri par provenance puis par millésime...</translation>
    </message>
    <message>
        <source>Populate filters...</source>
        <translation>Remplissage des filtres...</translation>
    </message>
    <message>
        <source>Collapse headers...</source>
        <translation>Repli des groupes...</translation>
    </message>
    <message>
        <source>Create bottle item...</source>
        <translation>Création des bouteilles...</translation>
    </message>
    <message>
        <source>Apply filters...</source>
        <translation>Application des filtres...</translation>
    </message>
    <message>
        <source>Collapse all</source>
        <translation>Tout replier</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Tout déplier</translation>
    </message>
    <message>
        <source>Enter the name of the storage</source>
        <translation>Saisissez le nom du rangement</translation>
    </message>
    <message>
        <source>Inserting data</source>
        <translation>Insertion des données</translation>
    </message>
    <message>
        <source>Updating data</source>
        <translation>Mise à jour des données</translation>
    </message>
    <message>
        <source>Delete the storage element?</source>
        <translation>Supprimer l&apos;élément de rangement ?</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Suppression...</translation>
    </message>
    <message>
        <source>Server disconnected</source>
        <translation>Serveur déconnecté</translation>
    </message>
    <message>
        <source>You can not remove storage element when you are not connected to the server</source>
        <translation>Vous ne pouvez pas supprimer un élément de rangement sans être connecté au serveur</translation>
    </message>
    <message>
        <source>Enter the name of the cellar</source>
        <translation>Saisissez le nom de la cave</translation>
    </message>
    <message>
        <source>Delete the cellar and all his content?</source>
        <translation>Supprimer la cave et tout son contenu ?</translation>
    </message>
    <message>
        <source>Deletion in progress...</source>
        <translation>Suppression en cours...</translation>
    </message>
    <message>
        <source>Appellation</source>
        <translation>Appellation</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Contenance</translation>
    </message>
    <message>
        <source>Denomination</source>
        <translation>Dénomination</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Provenance</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Rangement</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Period of keeping</source>
        <translation>Période de garde</translation>
    </message>
    <message>
        <source>Displaying</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filtres</translation>
    </message>
    <message>
        <source>Example: %1</source>
        <translation>Exemple : %1</translation>
    </message>
    <message>
        <source>Display the consumed bottles</source>
        <translation>Afficher les bouteilles consommées</translation>
    </message>
    <message>
        <source>Display the available bottles</source>
        <translation>Afficher les bouteilles disponibles</translation>
    </message>
    <message>
        <source>Display the bottle to be consumed</source>
        <translation>Afficher les bouteilles à consommer</translation>
    </message>
    <message>
        <source>Display the optimized bottles</source>
        <translation>Afficher les bouteilles à leur apogée</translation>
    </message>
    <message>
        <source>Display the bottles to be kept</source>
        <translation>Afficher les bouteilles à garder</translation>
    </message>
    <message>
        <source>Display as thumbnails</source>
        <translation>Afficher en vignettes</translation>
    </message>
    <message>
        <source>Display as smaller thumbnails</source>
        <translation>Réduire les vignettes</translation>
    </message>
    <message>
        <source>Display as bigger thumbnails</source>
        <translation>Agrandir les vignettes</translation>
    </message>
    <message>
        <source>Display as list</source>
        <translation>Afficher en liste</translation>
    </message>
    <message>
        <source>Display as list and thumbnails</source>
        <translation>Afficher en liste et en vignettes</translation>
    </message>
    <message>
        <source>Without</source>
        <translation>Sans</translation>
    </message>
    <message>
        <source>The portal refused the request</source>
        <translation>Le portail a refusé la demande</translation>
    </message>
    <message>
        <source>You been disconnected from the server</source>
        <translation>Vous avez été déconnecté du serveur</translation>
    </message>
    <message>
        <source>Data preprocessing...</source>
        <translation>Préparation des données...</translation>
    </message>
    <message>
        <source>How many bottles do you want append?</source>
        <translation>Combien de bouteilles voulez-vous ajouter ?</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>The tag is now available</source>
        <translation>Le tag est de nouveau disponible</translation>
    </message>
    <message>
        <source>The tags are now available</source>
        <translation>Les tags sont de nouveau disponibles</translation>
    </message>
    <message>
        <source>Invalid tag</source>
        <translation>Tag non valide</translation>
    </message>
    <message>
        <source>Unknown tag</source>
        <translation>Tag inconnu</translation>
    </message>
    <message>
        <source>Tag identified but your bottle is hidden because of filters</source>
        <translation>Tag identifié, mais votre bouteille est masquée par les filtres</translation>
    </message>
    <message>
        <source>Tag identified</source>
        <translation>Tag identifié</translation>
    </message>
    <message>
        <source>Get a pack (RFID reader + tags)</source>
        <translation>Obtenir un pack (lecteur RFID + tags)</translation>
    </message>
    <message>
        <source>Add to the cellar...</source>
        <translation>Ajouter à la cave...</translation>
    </message>
    <message>
        <source>Rename the cellar</source>
        <translation>Renommer la cave</translation>
    </message>
    <message>
        <source>Print the cellar...</source>
        <translation>Imprimer la cave...</translation>
    </message>
    <message>
        <source>Print statistics...</source>
        <translation>Imprimer les statistiques...</translation>
    </message>
    <message>
        <source>Delete the cellar...</source>
        <translation>Supprimer la cave...</translation>
    </message>
    <message>
        <source>Synchronize / update</source>
        <translation>Synchroniser / mettre à jour</translation>
    </message>
    <message>
        <source>Online cellar...</source>
        <translation>Cave en ligne...</translation>
    </message>
    <message>
        <source>Bottle count</source>
        <translation>Nombre de bouteilles</translation>
    </message>
    <message>
        <source>See the distribution of bottles by appellation (with dynamic filter and selection)</source>
        <translation>Répartition des bouteilles par appellation (selon les filtres et la sélection)</translation>
    </message>
    <message>
        <source>See the distribution of bottles by color (with dynamic filter and selection)</source>
        <translation>Répartition des bouteilles par couleur (selon les filtres et la sélection)</translation>
    </message>
    <message>
        <source>See the distribution of bottles by origin (on the full cellar)</source>
        <translation>Répartition des bouteilles par provenance (sur toute la cave)</translation>
    </message>
    <message>
        <source>See the evolution of the cellar</source>
        <translation>Évolution de la cave</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>number of bottles in stock</source>
        <translation>nombre de bouteilles en stock</translation>
    </message>
    <message>
        <source>How do you print your cellar ?</source>
        <translation>Comment voulez-vous imprimer votre cave ?</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Impression...</translation>
    </message>
    <message>
        <source>Manage my bottle</source>
        <translation>Gérer ma bouteille</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Consume</source>
        <translation>Consommer</translation>
    </message>
    <message>
        <source>Deposit to the cellarman</source>
        <translation>Déposer chez le caviste</translation>
    </message>
    <message>
        <source>Deposit to
 the cellarman</source>
        <translation>Déposer chez
 le caviste</translation>
    </message>
    <message>
        <source>Duplicate the bottle</source>
        <translation>Dupliquer la bouteille</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Tag association</source>
        <translation>Association du tag</translation>
    </message>
    <message>
        <source>Dissociate</source>
        <translation>Dissocier</translation>
    </message>
    <message>
        <source>Evaluation</source>
        <translation>Évaluation</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Ranger</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Millésime</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Prix</translation>
    </message>
    <message>
        <source>Date in</source>
        <translation>Date d&apos;entrée</translation>
    </message>
    <message>
        <source>Retrieve from the cellarman</source>
        <translation>Retirer de chez le caviste</translation>
    </message>
    <message>
        <source>Retrieve from
 the cellarman</source>
        <translation>Retirer de chez
 le caviste</translation>
    </message>
    <message>
        <source>Consume one bottle</source>
        <translation>Consommer une bouteille</translation>
    </message>
    <message>
        <source>Consume bottles</source>
        <translation>Consommer des bouteilles</translation>
    </message>
    <message>
        <source>The bottle have been consumed</source>
        <translation>La bouteille a été consommée</translation>
    </message>
    <message>
        <source>The bottles have been consumed</source>
        <translation>Les bouteilles ont été consommées</translation>
    </message>
    <message>
        <source>The bottle have been restored</source>
        <translation>La bouteille a été restaurée</translation>
    </message>
    <message>
        <source>The bottles have been restored</source>
        <translation>Les bouteilles ont été restaurées</translation>
    </message>
    <message>
        <source>Definitively delete this bottle?</source>
        <translation>Supprimer définitivement cette bouteille ?</translation>
    </message>
    <message>
        <source>Definitively delete these %1 bottles?</source>
        <translation>Supprimer définitivement ces %1 bouteilles ?</translation>
    </message>
    <message>
        <source>Choose the storage for this bottle</source>
        <translation>Choisissez le rangement de cette bouteille</translation>
    </message>
    <message>
        <source>Choose the storage for %1 bottles</source>
        <translation>Choisissez le rangement de %1 bouteilles</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Traitement...</translation>
    </message>
    <message>
        <source>Edit the period of keeping</source>
        <translation>Modifier la période de garde</translation>
    </message>
    <message>
        <source>Edit the capacity</source>
        <translation>Modifier la contenance</translation>
    </message>
    <message>
        <source>Edit the vintage</source>
        <translation>Modifier le millésime</translation>
    </message>
    <message>
        <source>Edit the color</source>
        <translation>Modifier la couleur</translation>
    </message>
    <message>
        <source>Edit the price</source>
        <translation>Modifier le prix</translation>
    </message>
    <message>
        <source>Edit the free comment</source>
        <translation>Modifier le commentaire libre</translation>
    </message>
    <message>
        <source>Edit date In</source>
        <translation>Modifier la date d&apos;entrée</translation>
    </message>
    <message>
        <source>Server not response</source>
        <translation>Le serveur ne répond pas</translation>
    </message>
    <message>
        <source>Where is located the label?</source>
        <translation>Où se trouve l&apos;étiquette ?</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Images (%1)</translation>
    </message>
    <message>
        <source>The file does not exist</source>
        <translation>Le fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>Failed to load the picture</source>
        <translation>Impossible de charger l&apos;image</translation>
    </message>
    <message>
        <source>Failed to transcode the pixmap</source>
        <translation>Impossible de convertir l&apos;image</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The labels have been considered.</source>
        <translation>Les étiquettes ont été prises en compte.</translation>
    </message>
    <message>
        <source>Unable to roll back</source>
        <translation>Impossible d&apos;annuler les modifications</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Impression</translation>
    </message>
</context>
<context>
    <name>CavesWidget</name>
    <message>
        <source>Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Start the update</source>
        <translation>Lancer la mise à jour</translation>
    </message>
    <message>
        <source>Cancel the update</source>
        <translation>Annuler la mise à jour</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Tableau de bord</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;&lt;p align=&quot;center&quot; style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:8pt; font-weight:600;&quot;&gt;Manage my cellars&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;&lt;p align=&quot;center&quot; style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:8pt; font-weight:600;&quot;&gt;Gérer mes caves&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;&lt;p align=&quot;center&quot; style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:8pt; font-weight:600;&quot;&gt;Breaking news&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;&lt;p align=&quot;center&quot; style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:8pt; font-weight:600;&quot;&gt;Dernières nouvelles&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Post-It</source>
        <translation>Post-It</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Actualités</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Événements</translation>
    </message>
    <message>
        <source>Selections of moment</source>
        <translation>Sélections du moment</translation>
    </message>
    <message>
        <source>Incomming sélections</source>
        <translation>Sélections à venir</translation>
    </message>
    <message>
        <source>Appreciation</source>
        <translation>Appréciations</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;&lt;p align=&quot;center&quot; style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:8pt; font-weight:600;&quot;&gt;Evolution of the cellar (number of bottles)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;&lt;p align=&quot;center&quot; style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:8pt; font-weight:600;&quot;&gt;Évolution de la cave (nombre de bouteilles)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Add a cave</source>
        <translation>Ajouter une cave</translation>
    </message>
    <message>
        <source>Name of the cave</source>
        <translation>Nom de la cave</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Consume bottles</source>
        <translation>Consommer des bouteilles</translation>
    </message>
    <message>
        <source>Consumption date</source>
        <translation>Date de consommation</translation>
    </message>
    <message>
        <source>Appreciation / Ranking</source>
        <translation>Appréciation / Note</translation>
    </message>
    <message>
        <source>Detected tags</source>
        <translation>Étiquettes détectées</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Forgiven password?</source>
        <translation>Mot de passe oublié ?</translation>
    </message>
    <message>
        <source>Free subscripton...</source>
        <translation>Inscription gratuite...</translation>
    </message>
    <message>
        <source>Invalid cellar name!</source>
        <translation>Nom de cave invalide !</translation>
    </message>
    <message numerus="yes">
        <source>%n bottle(s)
To be consumed</source>
        <translation>
            <numerusform>%n bouteille
À consommer</numerusform>
            <numerusform>%n bouteilles
À consommer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bottles
Optimized</source>
        <translation>
            <numerusform>%n bouteille
À son apogée</numerusform>
            <numerusform>%n bouteilles
À leur apogée</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bottles
To be kept</source>
        <translation>
            <numerusform>%n bouteille
À garder</numerusform>
            <numerusform>%n bouteilles
À garder</numerusform>
        </translation>
    </message>
    <message>
        <source>Add a cellar</source>
        <translation>Ajouter une cave</translation>
    </message>
    <message>
        <source>Consume bottles per batch</source>
        <translation>Consommer des bouteilles par lot</translation>
    </message>
    <message>
        <source>Synchronize / update</source>
        <translation>Synchroniser / mettre à jour</translation>
    </message>
    <message>
        <source>Welcome %1!</source>
        <translation>Bienvenue %1 !</translation>
    </message>
    <message>
        <source>My online cellar</source>
        <translation>Ma cave en ligne</translation>
    </message>
    <message>
        <source>My online cellars</source>
        <translation>Mes caves en ligne</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Documentation</translation>
    </message>
    <message>
        <source>Online help</source>
        <translation>Aide en ligne</translation>
    </message>
    <message>
        <source>Disconnect me</source>
        <translation>Me déconnecter</translation>
    </message>
    <message>
        <source>What&apos;s new in Tavernol?</source>
        <translation>Quoi de neuf dans Tavernol ?</translation>
    </message>
    <message>
        <source>Informations of %1</source>
        <translation>Informations du %1</translation>
    </message>
    <message>
        <source> to be immediatly consumed in your cellar!</source>
        <translation> à consommer immédiatement dans votre cave !</translation>
    </message>
    <message>
        <source>Waiting for tag</source>
        <translation>En attente d&apos;une étiquette</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>An error occured but it failed to send recovery information</source>
        <translation>Une erreur s&apos;est produite, mais l&apos;envoi des informations de récupération a échoué</translation>
    </message>
    <message>
        <source>An error occured. Sending recovery informations</source>
        <translation>Une erreur s&apos;est produite. Envoi des informations de récupération</translation>
    </message>
    <message>
        <source>Missing login</source>
        <translation>Identifiant manquant</translation>
    </message>
    <message>
        <source>Missing password</source>
        <translation>Mot de passe manquant</translation>
    </message>
    <message>
        <source>Unable to connect</source>
        <translation>Connexion impossible</translation>
    </message>
    <message>
        <source>&lt;b&gt;A new version&lt;/b&gt; is freely available &lt;a href=&quot;%1&quot;&gt;here&lt;/a&gt;&lt;br&gt;&lt;br&gt;&lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;&lt;br&gt;&lt;br&gt;We &lt;b&gt;urge&lt;/b&gt; you to install it.&lt;br&gt;&lt;br&gt;The Tavernol team.</source>
        <translation>&lt;b&gt;Une nouvelle version&lt;/b&gt; est disponible gratuitement &lt;a href=&quot;%1&quot;&gt;ici&lt;/a&gt;&lt;br&gt;&lt;br&gt;&lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;&lt;br&gt;&lt;br&gt;Nous vous &lt;b&gt;invitons vivement&lt;/b&gt; à l&apos;installer.&lt;br&gt;&lt;br&gt;L&apos;équipe Tavernol.</translation>
    </message>
    <message>
        <source>My order</source>
        <translation>Ma commande</translation>
    </message>
    <message>
        <source>Commande</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Trebuchet MS&apos;; font-size:10pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:20pt; font-weight:600; color:#003000;&quot;&gt;Synchronize your cellars!&lt;/span&gt;&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;The synchronization of your cellars with our Internet installations allow:&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;- The automatic backup of your data.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;- The consultation via Internet of all of your cellars, bottles, comments.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;- The retrieving of complete professional data.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;&lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; undertake to synchronize your data when your application is loading or closing. You can however do it manually from your &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; managing interface.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;It remains for you to enjoy all of the services &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; &lt;span style=&quot;font-weight:600; color:#003000;&quot;&gt;made you available&lt;/span&gt;!&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Trebuchet MS&apos;; font-size:10pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:20pt; font-weight:600; color:#003000;&quot;&gt;Synchronisez vos caves !&lt;/span&gt;&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;La synchronisation de vos caves avec nos installations Internet permet :&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;- La sauvegarde automatique de vos données.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;- La consultation par Internet de l&apos;ensemble de vos caves, bouteilles et commentaires.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;- La récupération de données professionnelles complètes.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;&lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; s&apos;engage à synchroniser vos données au chargement et à la fermeture de l&apos;application. Vous pouvez cependant le faire manuellement depuis votre interface de gestion &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt;.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Il ne vous reste plus qu&apos;à profiter de tous les services que &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; &lt;span style=&quot;font-weight:600; color:#003000;&quot;&gt;met à votre disposition&lt;/span&gt;!&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Trebuchet MS&apos;; font-size:10pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:20pt; font-weight:600; color:#003000;&quot;&gt;Congratulation!&lt;/span&gt;&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;You just installed the &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; software. It will allow you to manage your cellars very easily.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;To start using &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt;, please enter &lt;span style=&quot;font-weight:600; color:#003000;&quot;&gt;your login&lt;/span&gt; and &lt;span style=&quot;font-weight:600; color:#003000;&quot;&gt;your password&lt;/span&gt; from the &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; Internet portal in order to retrieve, via the Internet, the most up-to-dated data needed for the proper functioning of the software.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;It just remains for you to clic on the “Start” button and to let &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; guide you!&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Thank you,&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;The &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; team.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Trebuchet MS&apos;; font-size:10pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:20pt; font-weight:600; color:#003000;&quot;&gt;Félicitations !&lt;/span&gt;&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Vous venez d&apos;installer le logiciel &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt;. Il vous permettra de gérer vos caves très facilement.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Pour commencer à utiliser &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt;, veuillez saisir &lt;span style=&quot;font-weight:600; color:#003000;&quot;&gt;votre identifiant&lt;/span&gt; et &lt;span style=&quot;font-weight:600; color:#003000;&quot;&gt;votre mot de passe&lt;/span&gt; du portail Internet &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; afin de récupérer, par Internet, les données les plus récentes nécessaires au bon fonctionnement du logiciel.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Il ne vous reste plus qu&apos;à cliquer sur le bouton « Démarrer » et à laisser &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; vous guider !&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Merci,&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;L&apos;équipe &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Trebuchet MS&apos;; font-size:10pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:20pt; font-weight:600; color:#003000;&quot;&gt;Add a cellar!&lt;/span&gt;&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;You intend to add a cellar.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;You just have to enter the name you would like to give to your cellar.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;It just remains for you to clic on the &lt;span style=&quot;font-weight:600; font-style:italic; color:#003000;&quot;&gt;“Add”&lt;/span&gt; button!&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Trebuchet MS&apos;; font-size:10pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:20pt; font-weight:600; color:#003000;&quot;&gt;Ajoutez une cave !&lt;/span&gt;&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Vous souhaitez ajouter une cave.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Il vous suffit de saisir le nom que vous souhaitez donner à votre cave.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Il ne vous reste plus qu&apos;à cliquer sur le bouton &lt;span style=&quot;font-weight:600; font-style:italic; color:#003000;&quot;&gt;« Ajouter »&lt;/span&gt; !&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Trebuchet MS&apos;; font-size:10pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:20pt; font-weight:600; color:#003000;&quot;&gt;Consume bottles!&lt;/span&gt;&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; font-size:8pt;&quot;&gt;(Alcohol abuse is dangerous for health...)&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;You intend to notify &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; you consumed a bottle.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;You have the possibility to indicate the consumption date and a comment.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Then, you just need to offer the electronic tag to your tag reader.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;&lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; also confirm you the taken into account of you request if the bottle is not already consumed.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Once completed, clic on the &lt;span style=&quot;font-weight:600; font-style:italic; color:#003000;&quot;&gt;“Back”&lt;/span&gt; button.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body style=&quot;font-family:&apos;Trebuchet MS&apos;; font-size:10pt;&quot;&gt;&lt;p style=&quot;margin:0px;&quot;&gt;&lt;span style=&quot;font-size:20pt; font-weight:600; color:#003000;&quot;&gt;Consommez des bouteilles !&lt;/span&gt;&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; font-size:8pt;&quot;&gt;(L&apos;abus d&apos;alcool est dangereux pour la santé...)&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Vous souhaitez signaler à &lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; que vous avez consommé une bouteille.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Vous pouvez indiquer la date de consommation et un commentaire.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Il vous suffit ensuite de présenter l&apos;étiquette électronique à votre lecteur.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;&lt;span style=&quot;font-weight:600;&quot;&gt;Tavernol&lt;/span&gt; vous confirme alors la prise en compte de votre demande si la bouteille n&apos;est pas déjà consommée.&lt;/p&gt;&lt;br /&gt;&lt;p align=&quot;justify&quot; style=&quot;margin:0px; &quot;&gt;Une fois terminé, cliquez sur le bouton &lt;span style=&quot;font-weight:600; font-style:italic; color:#003000;&quot;&gt;« Retour »&lt;/span&gt;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>The synchronisation failed: your changes are kept on this computer and will be sent when this account signs in again.</source>
        <translation>La synchronisation a échoué : vos modifications sont conservées sur cet ordinateur et seront envoyées à la prochaine connexion de ce compte.</translation>
    </message>
    <message>
        <source>The synchronisation failed: your changes are kept on this computer. One or more records are too large for the portal: they are sent only once this account signs in again and their text is shortened.</source>
        <translation>La synchronisation a échoué : vos modifications sont conservées sur cet ordinateur. Un ou plusieurs enregistrements sont trop grands pour le portail : ils ne seront envoyés qu&apos;une fois ce compte reconnecté et leur texte raccourci.</translation>
    </message>
    <message>
        <source>The synchronisation failed: your changes are kept on this computer.</source>
        <translation>La synchronisation a échoué : vos modifications sont conservées sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Signing out</source>
        <translation>Déconnexion</translation>
    </message>
</context>
<context>
    <name>CellarTreeWidget</name>
    <message>
        <source>No vintage</source>
        <translation>Sans millésime</translation>
    </message>
    <message>
        <source>Appellation</source>
        <translation>Appellation</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Millésime</translation>
    </message>
    <message>
        <source>Vineyard</source>
        <translation>Cru</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Provenance</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Domaine</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Contenance</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Rangement</translation>
    </message>
</context>
<context>
    <name>CommandeHistorique</name>
    <message>
        <source>Summary</source>
        <translation>Récapitulatif</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Cellarman</source>
        <translation>Caviste</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>New address</source>
        <translation>Nouvelle adresse</translation>
    </message>
    <message>
        <source>Additional address</source>
        <translation>Complément d&apos;adresse</translation>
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
        <source>Address already defined</source>
        <translation>Adresse déjà utilisée</translation>
    </message>
    <message>
        <source>Removed directly from the cellarman</source>
        <translation>Retrait directement chez le caviste</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Please enter an address</source>
        <translation>Veuillez saisir une adresse</translation>
    </message>
    <message>
        <source>Please enter a zip</source>
        <translation>Veuillez saisir un code postal</translation>
    </message>
    <message>
        <source>Please enter a city</source>
        <translation>Veuillez saisir une ville</translation>
    </message>
    <message>
        <source>Your order could not be saved.</source>
        <translation>Votre commande n&apos;a pas pu être enregistrée.</translation>
    </message>
    <message>
        <source>Your order has been validated</source>
        <translation>Votre commande a été validée</translation>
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
    <name>DashboardPanel</name>
    <message>
        <source>Unable to retrieve the dash board: %1</source>
        <translation>Impossible de récupérer le tableau de bord : %1</translation>
    </message>
</context>
<context>
    <name>EventLine</name>
    <message>
        <source>From %1 to %2</source>
        <translation>Du %1 au %2</translation>
    </message>
</context>
<context>
    <name>FileOpener</name>
    <message>
        <source>The page could not be opened. It was written to
%1</source>
        <translation>La page n&apos;a pas pu être ouverte. Elle a été écrite dans
%1</translation>
    </message>
</context>
<context>
    <name>HeaderWine</name>
    <message numerus="yes">
        <source>%n bottle(s)</source>
        <translation>
            <numerusform>%n bouteille</numerusform>
            <numerusform>%n bouteilles</numerusform>
        </translation>
    </message>
    <message>
        <source>Edit the picture</source>
        <translation>Modifier l&apos;image</translation>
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
    <name>LigneCommande</name>
    <message>
        <source>Store into...</source>
        <translation>Ranger dans...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Enclose</source>
        <translation>Reçue</translation>
    </message>
    <message>
        <source>Contest</source>
        <translation>Contestée</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annulée</translation>
    </message>
</context>
<context>
    <name>NetworkException</name>
    <message>
        <source>The portal&apos;s answer is larger than this program accepts (more than %1 MB)</source>
        <translation>La réponse du portail dépasse ce que ce programme accepte (plus de %1 Mo)</translation>
    </message>
    <message numerus="yes">
        <source>The portal did not answer within %n second(s)</source>
        <translation>
            <numerusform>Le portail n&apos;a pas répondu en %n seconde</numerusform>
            <numerusform>Le portail n&apos;a pas répondu en %n secondes</numerusform>
        </translation>
    </message>
    <message>
        <source>The portal answered with an error (HTTP status %1)</source>
        <translation>Le portail a répondu par une erreur (statut HTTP %1)</translation>
    </message>
    <message>
        <source>The portal closed the connection</source>
        <translation>Le portail a fermé la connexion</translation>
    </message>
    <message>
        <source>The portal refused the connection</source>
        <translation>Le portail a refusé la connexion</translation>
    </message>
    <message>
        <source>The portal&apos;s host was not found</source>
        <translation>L&apos;hôte du portail est introuvable</translation>
    </message>
    <message>
        <source>The exchange with the portal failed (network error %1)</source>
        <translation>L&apos;échange avec le portail a échoué (erreur réseau %1)</translation>
    </message>
    <message numerus="yes">
        <source>The portal&apos;s answer did not arrive whole within %n second(s)</source>
        <translation>
            <numerusform>La réponse du portail n&apos;est pas arrivée en entier en %n seconde</numerusform>
            <numerusform>La réponse du portail n&apos;est pas arrivée en entier en %n secondes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PageFailure</name>
    <message>
        <source>The page %1 could not be written: the disk is full, or refuses to write. Nothing was opened. Free some space, then print again.</source>
        <translation>La page %1 n&apos;a pas pu être écrite : le disque est plein, ou refuse l&apos;écriture. Rien n&apos;a été ouvert. Libérez de la place, puis imprimez de nouveau.</translation>
    </message>
    <message>
        <source>The page %1 could not be written: the file, or its folder, is read-only. Nothing was opened.</source>
        <translation>La page %1 n&apos;a pas pu être écrite : le fichier, ou son dossier, est en lecture seule. Rien n&apos;a été ouvert.</translation>
    </message>
    <message>
        <source>The page %1 could not be written: %2. Nothing was opened.</source>
        <translation>La page %1 n&apos;a pas pu être écrite : %2. Rien n&apos;a été ouvert.</translation>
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
    <message>
        <source>&quot;%1&quot; holds &quot;%2&quot; (%3), a character that the portal cannot store. Please write this field without it.</source>
        <translation>« %1 » contient « %2 » (%3), un caractère que le portail ne peut pas enregistrer. Veuillez écrire ce champ sans ce caractère.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>%n bottle(s)</source>
        <translation>
            <numerusform>%n bouteille</numerusform>
            <numerusform>%n bouteilles</numerusform>
        </translation>
    </message>
    <message>
        <source>Phone: %1</source>
        <translation>Téléphone : %1</translation>
    </message>
    <message>
        <source>Fax: %1</source>
        <translation>Fax : %1</translation>
    </message>
    <message>
        <source>E-mail: %1</source>
        <translation>Courriel : %1</translation>
    </message>
    <message>
        <source>Web site: %1</source>
        <translation>Site web : %1</translation>
    </message>
    <message>
        <source>Incoming date</source>
        <translation>Date d&apos;entrée</translation>
    </message>
    <message>
        <source>Outcoming date</source>
        <translation>Date de sortie</translation>
    </message>
    <message>
        <source>Period of keeping</source>
        <translation>Période de garde</translation>
    </message>
    <message>
        <source>Producer</source>
        <translation>Producteur</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Provenance</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Domaine</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Ranking</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Vineyard</source>
        <translation>Cru</translation>
    </message>
    <message>
        <source>Grape(s)</source>
        <translation>Cépage(s)</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Prix</translation>
    </message>
    <message>
        <source>Barcode (EAN13)</source>
        <translation>Code-barres (EAN13)</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Fournisseur</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>Store from %1 to %2</source>
        <translation>À garder de %1 à %2</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantité</translation>
    </message>
</context>
<context>
    <name>RecapPage</name>
    <message>
        <source>on the selection</source>
        <translation>sur la sélection</translation>
    </message>
    <message>
        <source>on the list</source>
        <translation>sur la liste</translation>
    </message>
    <message>
        <source>Color repartition</source>
        <translation>Répartition par couleur</translation>
    </message>
    <message>
        <source>Period of keeping repartition</source>
        <translation>Répartition par période de garde</translation>
    </message>
    <message>
        <source>Appellation repartition</source>
        <translation>Répartition par appellation</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message numerus="yes">
        <source>%n elements</source>
        <translation>
            <numerusform>%n élément</numerusform>
            <numerusform>%n éléments</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bottle(s)</source>
        <translation>
            <numerusform>%n bouteille</numerusform>
            <numerusform>%n bouteilles</numerusform>
        </translation>
    </message>
    <message>
        <source>In total</source>
        <translation>Au total</translation>
    </message>
    <message>
        <source>Incl price
%1</source>
        <translation>Prix total
%1</translation>
    </message>
    <message>
        <source>%1
of %2</source>
        <translation>%1
de %2</translation>
    </message>
    <message numerus="yes">
        <source>%n bottle(s)
Consumed</source>
        <translation>
            <numerusform>%n bouteille
Consommée</numerusform>
            <numerusform>%n bouteilles
Consommées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bottle(s)
To be kept</source>
        <translation>
            <numerusform>%n bouteille
À garder</numerusform>
            <numerusform>%n bouteilles
À garder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>To be kept (%n)</source>
        <translation>
            <numerusform>À garder (%n)</numerusform>
            <numerusform>À garder (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bottle(s)
Optimized</source>
        <translation>
            <numerusform>%n bouteille
À son apogée</numerusform>
            <numerusform>%n bouteilles
À leur apogée</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Optimized (%n)</source>
        <translation>
            <numerusform>À son apogée (%n)</numerusform>
            <numerusform>À leur apogée (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bottle(s)
To be consumed</source>
        <translation>
            <numerusform>%n bouteille
À consommer</numerusform>
            <numerusform>%n bouteilles
À consommer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>To be consumed (%n)</source>
        <translation>
            <numerusform>À consommer (%n)</numerusform>
            <numerusform>À consommer (%n)</numerusform>
        </translation>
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
    <name>RemoteData</name>
    <message>
        <source>The portal&apos;s answer could not be read. Detail: %1</source>
        <translation>La réponse du portail n&apos;a pas pu être lue. Détail : %1</translation>
    </message>
</context>
<context>
    <name>RequestRecap</name>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>New store request</source>
        <translation>Nouveau dépôt</translation>
    </message>
    <message>
        <source>New withdraw request</source>
        <translation>Nouveau retrait</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Récapitulatif</translation>
    </message>
    <message>
        <source>Cellarman</source>
        <translation>Caviste</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>Removal on site</source>
        <translation>Retrait sur place</translation>
    </message>
    <message>
        <source>Your answer could not be saved.</source>
        <translation>Votre réponse n&apos;a pas pu être enregistrée.</translation>
    </message>
</context>
<context>
    <name>SaleWidget</name>
    <message>
        <source>From %1 to %2</source>
        <translation>Du %1 au %2</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Gratuit</translation>
    </message>
    <message>
        <source>Access to the sale</source>
        <translation>Accéder à la vente</translation>
    </message>
    <message>
        <source>Term of use</source>
        <translation>Conditions d&apos;utilisation</translation>
    </message>
</context>
<context>
    <name>SignOut</name>
    <message>
        <source>Try again later.</source>
        <translation>Réessayez plus tard.</translation>
    </message>
    <message>
        <source>You are still signed in as %1: your profile could not be removed from this computer, and Tavernol would sign you in again at its next start. %2</source>
        <translation>Vous êtes toujours connecté en tant que %1 : votre profil n&apos;a pas pu être retiré de cet ordinateur, et Tavernol vous connecterait de nouveau à son prochain démarrage. %2</translation>
    </message>
</context>
<context>
    <name>StorageFailure</name>
    <message>
        <source>Tavernol cannot write to %1: the file, or its folder, is read-only. Nothing can be saved until you allow writing there; what was saved before is kept as it is.</source>
        <translation>Tavernol ne peut pas écrire dans %1 : le fichier, ou son dossier, est en lecture seule. Rien ne peut être enregistré tant que vous n&apos;y autorisez pas l&apos;écriture ; ce qui a été enregistré auparavant est conservé tel quel.</translation>
    </message>
    <message>
        <source>Tavernol cannot write to %1: the disk is full, or refuses to write. Your last change was not saved; what was saved before is kept as it is. Free some space, then try again.</source>
        <translation>Tavernol ne peut pas écrire dans %1 : le disque est plein, ou refuse l&apos;écriture. Votre dernière modification n&apos;a pas été enregistrée ; ce qui a été enregistré auparavant est conservé tel quel. Libérez de la place, puis réessayez.</translation>
    </message>
    <message>
        <source>The file %1 is damaged, or is not a Tavernol database. Tavernol leaves it as it is. Move it elsewhere or put back a copy, then start Tavernol again: once you sign in, what was synchronised comes back from the portal.</source>
        <translation>Le fichier %1 est endommagé, ou n&apos;est pas une base de Tavernol. Tavernol le laisse tel quel. Déplacez-le ailleurs ou remettez-en une copie, puis relancez Tavernol : une fois connecté, ce qui a été synchronisé revient du portail.</translation>
    </message>
    <message>
        <source>Your cellar&apos;s file</source>
        <translation>Le fichier de votre cave</translation>
    </message>
    <message>
        <source>Tavernol cannot keep your cellar in %1: that is a file, not a folder. Tavernol leaves it as it is. Move or rename that file, then start Tavernol again.</source>
        <translation>Tavernol ne peut pas garder votre cave dans %1 : c&apos;est un fichier, pas un dossier. Tavernol le laisse tel quel. Déplacez ou renommez ce fichier, puis relancez Tavernol.</translation>
    </message>
    <message>
        <source>Another program, such as a second Tavernol or a backup tool, is using the file %1, and Tavernol cannot use it meanwhile. Nothing was changed in it, and what was saved before is kept. Close that program, then try again.</source>
        <translation>Un autre programme, par exemple un second Tavernol ou un outil de sauvegarde, utilise le fichier %1, et Tavernol ne peut pas s&apos;en servir pendant ce temps. Rien n&apos;y a été modifié, et ce qui a été enregistré auparavant est conservé. Fermez ce programme, puis réessayez.</translation>
    </message>
    <message>
        <source>The file %1 was written by Tavernol %2, a newer version than this one (%3), which cannot use it. Tavernol leaves it as it is. Install Tavernol %2 or later to open it.</source>
        <translation>Le fichier %1 a été écrit par Tavernol %2, une version plus récente que celle-ci (%3), qui ne peut pas s&apos;en servir. Tavernol le laisse tel quel. Installez Tavernol %2 ou une version ultérieure pour l&apos;ouvrir.</translation>
    </message>
</context>
<context>
    <name>StorageWidget</name>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Rangement</translation>
    </message>
    <message>
        <source>Nb</source>
        <translation>Nb</translation>
    </message>
</context>
<context>
    <name>SubHeaderElement</name>
    <message>
        <source>1 bottle</source>
        <translation>1 bouteille</translation>
    </message>
    <message>
        <source>%1 bottles</source>
        <translation>%1 bouteilles</translation>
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
    <name>TagLinkPage</name>
    <message>
        <source>&lt;p style=&quot;font-size:20pt; font-weight:600; color:#003000&quot;&gt;Bottle / tag association&lt;/p&gt;&lt;p&gt;Now, You can &lt;b style=&quot;color:#003000&quot;&gt;associate&lt;/b&gt; your bottles and your tags.&lt;/p&gt;&lt;p&gt;To do so, you just have to plug the tag reader to your computer, if it is not already the case.&lt;/p&gt;&lt;p&gt;It just remains you to present the tags to your tag reader.&lt;/p&gt;&lt;p&gt;Tavernol check whether the tags you present are not already assigned to another of your bottles.&lt;/p&gt;&lt;p&gt;When you have finished presenting all the tags, do not forget to attach them to your bottles before storing in your cellar.&lt;/p&gt;&lt;p&gt;It just remains for you to click the “&lt;i&gt;&lt;b style=&quot;color:#003000&quot;&gt;Back to the cellar&lt;/b&gt;&lt;/i&gt;” button!&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-size:20pt; font-weight:600; color:#003000&quot;&gt;Association bouteille / tag&lt;/p&gt;&lt;p&gt;Vous pouvez maintenant &lt;b style=&quot;color:#003000&quot;&gt;associer&lt;/b&gt; vos bouteilles et vos tags.&lt;/p&gt;&lt;p&gt;Pour cela, branchez le lecteur de tags sur votre ordinateur, si ce n&apos;est pas déjà fait.&lt;/p&gt;&lt;p&gt;Il vous reste à présenter les tags au lecteur.&lt;/p&gt;&lt;p&gt;Tavernol vérifie que les tags présentés ne sont pas déjà attribués à une autre de vos bouteilles.&lt;/p&gt;&lt;p&gt;Une fois tous les tags présentés, n&apos;oubliez pas de les fixer sur vos bouteilles avant de les ranger dans votre cave.&lt;/p&gt;&lt;p&gt;Il ne vous reste plus qu&apos;à cliquer sur le bouton « &lt;i&gt;&lt;b style=&quot;color:#003000&quot;&gt;Retour à la cave&lt;/b&gt;&lt;/i&gt; » !&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Back to the cellar</source>
        <translation>Retour à la cave</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>WARNING, this tag is already used in your cellar. Please choose another one.</source>
        <translation>ATTENTION, ce tag est déjà utilisé dans votre cave. Veuillez en choisir un autre.</translation>
    </message>
    <message>
        <source>This tag is already used in your cellar.
Please choose another one.</source>
        <translation>Ce tag est déjà utilisé dans votre cave.
Veuillez en choisir un autre.</translation>
    </message>
    <message>
        <source>The tag have been associated to the bottle</source>
        <translation>Le tag a été associé à la bouteille</translation>
    </message>
    <message>
        <source>Invalid tag</source>
        <translation>Tag non valide</translation>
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
    <message>
        <source>Tag writing failure (%1)</source>
        <translation>Échec de l&apos;écriture du tag (%1)</translation>
    </message>
</context>
<context>
    <name>TransactionElement</name>
    <message>
        <source>Store into...</source>
        <translation>Ranger dans...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Enclose</source>
        <translation>Reçue</translation>
    </message>
    <message>
        <source>Disputed</source>
        <translation>Contestée</translation>
    </message>
    <message>
        <source>Waiting for your reception</source>
        <translation>En attente de votre réception</translation>
    </message>
    <message>
        <source>To-process</source>
        <translation>À traiter</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>En cours</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>Traitée</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annulée</translation>
    </message>
    <message>
        <source>Waiting for synchronisation</source>
        <translation>En attente de synchronisation</translation>
    </message>
    <message>
        <source>&lt;b&gt;Status of the order:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;État de la commande :&lt;/b&gt; %1</translation>
    </message>
    <message numerus="yes">
        <source>&lt;b&gt;Number of bottles:&lt;/b&gt; %n bottle(s)</source>
        <translation>
            <numerusform>&lt;b&gt;Nombre de bouteilles :&lt;/b&gt; %n bouteille</numerusform>
            <numerusform>&lt;b&gt;Nombre de bouteilles :&lt;/b&gt; %n bouteilles</numerusform>
        </translation>
    </message>
    <message>
        <source>&lt;b&gt;Start date of the transaction:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;Date de début :&lt;/b&gt; %1</translation>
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
    <name>apprecier</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Validate</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Select a rating please</source>
        <translation>Choisissez une note, s&apos;il vous plaît</translation>
    </message>
</context>
<context>
    <name>boutelement</name>
    <message>
        <source>Storage: %1</source>
        <translation>Rangement : %1</translation>
    </message>
    <message>
        <source>Period of keeping: %1</source>
        <translation>Période de garde : %1</translation>
    </message>
    <message>
        <source>Price: %1</source>
        <translation>Prix : %1</translation>
    </message>
    <message>
        <source>Producer: %1</source>
        <translation>Producteur : %1</translation>
    </message>
    <message>
        <source>Incoming date: %1</source>
        <translation>Date d&apos;entrée : %1</translation>
    </message>
    <message>
        <source>Outcoming date: %1</source>
        <translation>Date de sortie : %1</translation>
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
    <name>ficmodif</name>
    <message>
        <source>Minimum period of keeping</source>
        <translation>Garde minimale</translation>
    </message>
    <message>
        <source>Maximum period of keeping</source>
        <translation>Garde maximale</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Consumption date</source>
        <translation>Date de consommation</translation>
    </message>
    <message>
        <source>Appreciation / Rating</source>
        <translation>Appréciation / Note</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Millésime</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Price (per unity)</source>
        <translation>Prix (à l&apos;unité)</translation>
    </message>
    <message>
        <source>Free comment</source>
        <translation>Commentaire libre</translation>
    </message>
    <message>
        <source>Name of the cellar</source>
        <translation>Nom de la cave</translation>
    </message>
    <message>
        <source>Choose the storage element</source>
        <translation>Choisissez l&apos;élément de rangement</translation>
    </message>
    <message>
        <source>How many bottles do you want append?</source>
        <translation>Combien de bouteilles voulez-vous ajouter ?</translation>
    </message>
    <message>
        <source>Date In</source>
        <translation>Date d&apos;entrée</translation>
    </message>
    <message>
        <source>Print Wine / Bottles</source>
        <translation>Imprimer les vins / les bouteilles</translation>
    </message>
    <message>
        <source>Per bottles</source>
        <translation>Par bouteille</translation>
    </message>
    <message>
        <source>Per wine</source>
        <translation>Par vin</translation>
    </message>
    <message>
        <source>Print options</source>
        <translation>Options d&apos;impression</translation>
    </message>
    <message>
        <source>Count of bottle</source>
        <translation>Quantité</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Contenance</translation>
    </message>
    <message>
        <source>Bottle label</source>
        <translation>Étiquette</translation>
    </message>
    <message>
        <source>Domain</source>
        <translation>Domaine</translation>
    </message>
    <message>
        <source>Appelation</source>
        <translation>Appellation</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Prix</translation>
    </message>
    <message>
        <source>Bottle state</source>
        <translation>État de garde</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Rangement</translation>
    </message>
    <message>
        <source>Name of the storage</source>
        <translation>Nom du rangement</translation>
    </message>
    <message>
        <source>Create advanced storage</source>
        <translation>Créer un rangement avancé</translation>
    </message>
    <message>
        <source>Number of lines</source>
        <translation>Nombre de lignes</translation>
    </message>
    <message>
        <source>Number of columns</source>
        <translation>Nombre de colonnes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Validate</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Please enter a valid number</source>
        <translation>Veuillez saisir un nombre valide</translation>
    </message>
    <message>
        <source>Duplicate failure</source>
        <translation>Échec de la duplication</translation>
    </message>
    <message>
        <source>Please enter a valid minimum period of keeping</source>
        <translation>Veuillez saisir une garde minimale valide</translation>
    </message>
    <message>
        <source>Please enter a valid maximum period of keeping</source>
        <translation>Veuillez saisir une garde maximale valide</translation>
    </message>
    <message>
        <source>Please enter a minimum period of keeping lower than the maximum period of keeping</source>
        <translation>Veuillez saisir une garde minimale inférieure à la garde maximale</translation>
    </message>
    <message>
        <source>Please select a valid capacity</source>
        <translation>Veuillez choisir une contenance valide</translation>
    </message>
    <message>
        <source>Add a rating please</source>
        <translation>Veuillez donner une note</translation>
    </message>
    <message>
        <source>Please select a valid vintage</source>
        <translation>Veuillez choisir un millésime valide</translation>
    </message>
    <message>
        <source>Please select a valid color</source>
        <translation>Veuillez choisir une couleur valide</translation>
    </message>
    <message>
        <source>Please enter a valid price</source>
        <translation>Veuillez saisir un prix valide</translation>
    </message>
    <message>
        <source>The name of the cellar can not be empty</source>
        <translation>Le nom de la cave ne peut pas être vide</translation>
    </message>
    <message>
        <source>The name of the storage can not be empty</source>
        <translation>Le nom du rangement ne peut pas être vide</translation>
    </message>
    <message>
        <source>Permanently delete the coordinated details of the storage?</source>
        <translation>Supprimer définitivement les cases de ce rangement ?</translation>
    </message>
    <message>
        <source>Editing failure</source>
        <translation>Échec de la modification</translation>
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
    <name>headerwine</name>
    <message>
        <source>I have got the label!</source>
        <translation>J&apos;ai l&apos;étiquette !</translation>
    </message>
    <message>
        <source>This wine on the web</source>
        <translation>Ce vin sur le web</translation>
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
    <name>pc</name>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>Quitter l&apos;application</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Connect device</source>
        <translation>Connecter le lecteur</translation>
    </message>
    <message>
        <source>Disconnection</source>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>Disconnect device</source>
        <translation>Déconnecter le lecteur</translation>
    </message>
    <message>
        <source>&amp;Online help</source>
        <translation>&amp;Aide en ligne</translation>
    </message>
    <message>
        <source>Online help?</source>
        <translation>Aide en ligne ?</translation>
    </message>
    <message>
        <source>A&amp;bout Tavernol</source>
        <translation>À &amp;propos de Tavernol</translation>
    </message>
    <message>
        <source>About Tavernol?</source>
        <translation>À propos de Tavernol ?</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Tag reader</source>
        <translation>&amp;Lecteur d&apos;étiquettes</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ai&amp;de</translation>
    </message>
    <message>
        <source>Device connected</source>
        <translation>Lecteur connecté</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>Lecteur déconnecté</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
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
<context>
    <name>propertyelement</name>
    <message>
        <source>Modify</source>
        <translation>Modifier</translation>
    </message>
</context>
<context>
    <name>subheaderelement</name>
    <message>
        <source>Select</source>
        <translation>Choisir</translation>
    </message>
</context>
</TS>
