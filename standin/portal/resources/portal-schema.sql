-- The portal's own database. Dates are text in UTC.

CREATE TABLE Clock (Clock_now TEXT NOT NULL);
INSERT INTO Clock VALUES (datetime('now'));

-- Accounts. The key tells two accounts apart even when a new data folder gives out the same id and login again.

CREATE TABLE SystemUser (
    SystemUser_id           INTEGER PRIMARY KEY AUTOINCREMENT,
    SystemUser_login        TEXT NOT NULL UNIQUE,
    SystemUser_passwordHash TEXT NOT NULL,
    SystemUser_key          TEXT NOT NULL
);

CREATE TABLE DeviceToken (
    DeviceToken_id   INTEGER PRIMARY KEY,
    DeviceToken_hash BLOB NOT NULL UNIQUE,
    SystemUser_id    INTEGER NOT NULL
);

-- Reference data, shared by all users.

CREATE TABLE Country (Country_id INTEGER PRIMARY KEY, Country_desc TEXT, Country_sDesc TEXT);
CREATE TABLE Couleur (Couleur_id INTEGER PRIMARY KEY, Couleur_name TEXT, Couleur_rvb TEXT);
CREATE TABLE Contenance (Contenance_id INTEGER PRIMARY KEY, Contenance_name TEXT, Contenance_litre REAL);
CREATE TABLE Cru (Cru_id INTEGER PRIMARY KEY, Cru_name TEXT);
CREATE TABLE Cepage (Cepage_id INTEGER PRIMARY KEY, Cepage_name TEXT);
CREATE TABLE DomaineChateau (DomaineChateau_id INTEGER PRIMARY KEY, DomaineChateau_name TEXT);
CREATE TABLE Producteur (Producteur_id INTEGER PRIMARY KEY, Company_id INTEGER NOT NULL);

CREATE TABLE Categorie (
    Categorie_id       INTEGER PRIMARY KEY,
    Categorie_ref      INTEGER,
    Categorie_desc     TEXT,
    Categorie_fullDesc TEXT
);

CREATE TABLE Provenance (
    Provenance_id       INTEGER PRIMARY KEY,
    Provenance_ref      INTEGER,
    Provenance_name     TEXT,
    Provenance_fullName TEXT
);

CREATE TABLE Appellation (
    Appellation_id   INTEGER PRIMARY KEY,
    Appellation_name TEXT,
    Categorie_id     INTEGER,
    Provenance_id    INTEGER
);

CREATE TABLE LieuDit (
    LieuDit_id         INTEGER PRIMARY KEY,
    LieuDit_name       TEXT,
    LieuDit_superficie REAL,
    Appellation_id     INTEGER,
    SystemUser_id      INTEGER
);

CREATE TABLE Company (
    Company_id       INTEGER PRIMARY KEY,
    Company_name     TEXT,
    Company_desc     TEXT,
    Company_sDesc    TEXT,
    Company_address  TEXT,
    Company_phone    TEXT,
    Company_website  TEXT,
    Company_zip      TEXT,
    Company_city     TEXT,
    Company_address2 TEXT,
    Company_fax      TEXT,
    Company_email    TEXT,
    Country_id       INTEGER
);

CREATE TABLE Vin (
    Vin_id            INTEGER PRIMARY KEY,
    Appellation_id    INTEGER NOT NULL,
    DomaineChateau_id INTEGER,
    LieuDit_id        INTEGER,
    Producteur_id     INTEGER,
    Couleur_id        INTEGER,
    Cru_id            INTEGER,
    Vin_gardeMin      INTEGER,
    Vin_gardeMax      INTEGER,
    Cepage_list       TEXT
);
CREATE INDEX Vin_appellation ON Vin (Appellation_id, Couleur_id);

-- A wine as the replies describe it.
CREATE VIEW WineSheet AS
SELECT Vin.*, DomaineChateau_name, Appellation_name, LieuDit_name, LieuDit_superficie,
       Provenance.Provenance_id, Provenance_ref, Provenance_name, Provenance_fullName, Couleur_name, Couleur_rvb,
       Categorie.Categorie_id, Categorie_ref, Categorie_desc, Categorie_fullDesc, Cru_name,
       Company_name, Company_desc, Company_sDesc, Company_address, Company_phone, Company_website, Company_zip,
       Company_city, Company_address2, Company_fax, Company_email, Country_desc, Country_sDesc
FROM Vin
JOIN Appellation ON Appellation.Appellation_id = Vin.Appellation_id
LEFT JOIN Provenance ON Provenance.Provenance_id = Appellation.Provenance_id
LEFT JOIN Categorie ON Categorie.Categorie_id = Appellation.Categorie_id
LEFT JOIN DomaineChateau ON DomaineChateau.DomaineChateau_id = Vin.DomaineChateau_id
LEFT JOIN LieuDit ON LieuDit.LieuDit_id = Vin.LieuDit_id
LEFT JOIN Couleur ON Couleur.Couleur_id = Vin.Couleur_id
LEFT JOIN Cru ON Cru.Cru_id = Vin.Cru_id
LEFT JOIN Producteur ON Producteur.Producteur_id = Vin.Producteur_id
LEFT JOIN Company ON Company.Company_id = Producteur.Company_id
LEFT JOIN Country ON Country.Country_id = Company.Country_id;

-- Label pictures. The token is the part of a picture's web address that cannot be guessed.
CREATE TABLE Etiquette (
    Vin_id            INTEGER NOT NULL,
    Vin_millesime     INTEGER NOT NULL,
    SystemUser_id     INTEGER NOT NULL,
    Etiquette_token   TEXT NOT NULL UNIQUE,
    Etiquette_picture BLOB NOT NULL,
    PRIMARY KEY (Vin_id, Vin_millesime, SystemUser_id)
);

-- The users' rows. An id is never given out twice. A syncKey is the random key under which a device first sent the
-- row, so that sending it again after a lost reply does not add it twice.

CREATE TABLE Caviste (
    Caviste_id       INTEGER PRIMARY KEY AUTOINCREMENT,
    Caviste_name     TEXT,
    Caviste_desc     TEXT,
    Caviste_address  TEXT,
    Caviste_address2 TEXT,
    Caviste_phone    TEXT,
    Caviste_website  TEXT,
    Caviste_zip      TEXT,
    Caviste_city     TEXT,
    Caviste_fax      TEXT,
    Caviste_email    TEXT,
    Caviste_ddm      TEXT NOT NULL,
    SystemUser_id    INTEGER NOT NULL
);

-- A supplier without a user is shared.
CREATE TABLE Fournisseur (
    Fournisseur_id   INTEGER PRIMARY KEY AUTOINCREMENT,
    Company_name     TEXT,
    Company_desc     TEXT,
    Company_sDesc    TEXT,
    Company_address  TEXT,
    Company_phone    TEXT,
    Company_website  TEXT,
    Company_zip      TEXT,
    Company_city     TEXT,
    Company_address2 TEXT,
    Company_fax      TEXT,
    Company_email    TEXT,
    Country_desc     TEXT,
    Country_sDesc    TEXT,
    Fournisseur_ddm  TEXT NOT NULL,
    SystemUser_id    INTEGER,
    syncKey          TEXT,
    UNIQUE (syncKey, SystemUser_id)
);

CREATE TABLE Cave (
    Cave_id       INTEGER PRIMARY KEY AUTOINCREMENT,
    Cave_name     TEXT,
    Caviste_id    INTEGER,
    Cave_ddm      TEXT NOT NULL,
    SystemUser_id INTEGER NOT NULL,
    syncKey       TEXT,
    UNIQUE (syncKey, SystemUser_id)
);

CREATE TABLE ElementDeRangement (
    ElementDeRangement_id   INTEGER PRIMARY KEY AUTOINCREMENT,
    ElementDeRangement_ref  INTEGER,
    ElementDeRangement_desc TEXT,
    Cave_id                 INTEGER NOT NULL,
    TypeRangement_id        INTEGER DEFAULT 1,
    Tag_id                  INTEGER,
    ElementDeRangement_ddm  TEXT NOT NULL,
    SystemUser_id           INTEGER NOT NULL,
    syncKey                 TEXT,
    UNIQUE (syncKey, SystemUser_id)
);
CREATE INDEX ElementDeRangement_cellar ON ElementDeRangement (Cave_id);

CREATE TABLE Bouteille (
    Bouteille_id          INTEGER PRIMARY KEY AUTOINCREMENT,
    ElementDeRangement_id INTEGER NOT NULL,
    Fournisseur_id        INTEGER,
    Vin_id                INTEGER,
    Vin_millesime         INTEGER DEFAULT 0,
    Contenance_id         INTEGER,
    Bouteille_dEntree     TEXT,
    Bouteille_dSortie     TEXT,
    Bouteille_EAN13       TEXT,
    Bouteille_prix        REAL DEFAULT 0,
    Bouteille_gardeMin    INTEGER DEFAULT 0,
    Bouteille_gardeMax    INTEGER DEFAULT 0,
    TagCategory_id        INTEGER DEFAULT 5,
    Tag_sn                TEXT,
    Bouteille_comment     TEXT,
    Bouteille_ddm         TEXT NOT NULL,
    SystemUser_id         INTEGER NOT NULL,
    syncKey               TEXT,
    UNIQUE (syncKey, SystemUser_id)
);
CREATE INDEX Bouteille_changes ON Bouteille (SystemUser_id, Bouteille_ddm);
CREATE INDEX Bouteille_storage ON Bouteille (ElementDeRangement_id);

CREATE TABLE ElementCase (
    ElementCase_id        INTEGER PRIMARY KEY AUTOINCREMENT,
    ElementDeRangement_id INTEGER NOT NULL,
    Bouteille_id          INTEGER,
    ElementCase_x         INTEGER,
    ElementCase_y         INTEGER,
    ElementCase_ddm       TEXT NOT NULL,
    SystemUser_id         INTEGER NOT NULL,
    syncKey               TEXT,
    UNIQUE (syncKey, SystemUser_id)
);
CREATE INDEX ElementCase_changes ON ElementCase (SystemUser_id, ElementCase_ddm);
CREATE INDEX ElementCase_storage ON ElementCase (ElementDeRangement_id);

CREATE TABLE Appreciation (
    Appreciation_id          INTEGER PRIMARY KEY AUTOINCREMENT,
    Bouteille_id             INTEGER NOT NULL,
    Appreciation_commentaire TEXT,
    Appreciation_note        INTEGER,
    Appreciation_isEnabled   INTEGER DEFAULT 2,
    Appreciation_ddm         TEXT NOT NULL,
    SystemUser_id            INTEGER NOT NULL,
    syncKey                  TEXT,
    UNIQUE (syncKey, SystemUser_id)
);
CREATE INDEX Appreciation_changes ON Appreciation (SystemUser_id, Appreciation_ddm);
CREATE INDEX Appreciation_bottle ON Appreciation (Bouteille_id);

-- The destination statuses are the cellarman's progress. They start at 1, "to process", and no upload writes them.
CREATE TABLE `Transaction` (
    Transaction_id           INTEGER PRIMARY KEY AUTOINCREMENT,
    Caviste_id               INTEGER,
    Transaction_type         INTEGER,
    Transaction_maDemande    INTEGER,
    Transaction_sourceStatus INTEGER,
    Transaction_destStatus   INTEGER NOT NULL DEFAULT 1,
    Transaction_address      TEXT,
    Transaction_address2     TEXT,
    Transaction_zip          TEXT,
    Transaction_city         TEXT,
    Transaction_dCreate      TEXT,
    Transaction_dProcessExp  TEXT,
    Transaction_comment      TEXT,
    Transaction_ddm          TEXT NOT NULL,
    SystemUser_id            INTEGER NOT NULL,
    syncKey                  TEXT,
    UNIQUE (syncKey, SystemUser_id)
);

CREATE TABLE BouteilleTransaction (
    BouteilleTransaction_id           INTEGER PRIMARY KEY AUTOINCREMENT,
    Transaction_id                    INTEGER NOT NULL,
    Bouteille_id                      INTEGER,
    BouteilleTransaction_sourceStatus INTEGER,
    BouteilleTransaction_destStatus   INTEGER NOT NULL DEFAULT 1,
    BouteilleTransaction_ddm          TEXT NOT NULL,
    SystemUser_id                     INTEGER NOT NULL,
    syncKey                           TEXT,
    UNIQUE (syncKey, SystemUser_id)
);
CREATE INDEX BouteilleTransaction_order ON BouteilleTransaction (Transaction_id);
