INSERT INTO Couleur (Couleur_name, Couleur_rvb) VALUES
    ('Rouge', 'A10000'), ('Rouge sec', 'A10001'), ('Rouge effervescent', 'A10002'), ('Rouge moelleux', 'A10003'),
    ('Blanc', 'EEE9D0'), ('Blanc moelleux', 'E9B501'), ('Blanc sec', 'E9B502'), ('Blanc effervescent', 'E9B504'),
    ('Blanc liquoreux', 'E9E100'), ('Rosé', 'F7BF95'), ('Rosé effervescent', 'F7BF96');

-- The application proposes the capacity of id 1.
INSERT INTO Contenance (Contenance_name, Contenance_litre) VALUES
    ('Bouteille (75 cl)', 0.75), ('Demi-bouteille (37,5 cl)', 0.375), ('Magnum (1,5 l)', 1.5), ('Quart (20 cl)', 0.2),
    ('Pot (50 cl)', 0.5), ('Clavelin (62 cl)', 0.62), ('Litre (1 l)', 1), ('Jéroboam (3 l)', 3),
    ('Réhoboam (4,5 l)', 4.5), ('Mathusalem (6 l)', 6), ('Salmanazar (9 l)', 9), ('Balthazar (12 l)', 12),
    ('Nabuchodonosor (15 l)', 15);

INSERT INTO Cru (Cru_name) VALUES
    ('Grand Cru'), ('Premier Cru'), ('Grand Cru Classé'), ('Premier Grand Cru Classé'), ('Premier Cru Classé'),
    ('Deuxième Cru Classé'), ('Troisième Cru Classé'), ('Quatrième Cru Classé'), ('Cinquième Cru Classé'),
    ('Cru Classé'), ('Cru Bourgeois'), ('Cru Artisan');

INSERT INTO Country (Country_desc, Country_sDesc) VALUES
    ('France', 'FR'), ('Afrique du Sud', 'ZA'), ('Allemagne', 'DE'), ('Argentine', 'AR'), ('Australie', 'AU'),
    ('Autriche', 'AT'), ('Belgique', 'BE'), ('Canada', 'CA'), ('Chili', 'CL'), ('Espagne', 'ES'),
    ('États-Unis', 'US'), ('Géorgie', 'GE'), ('Grèce', 'GR'), ('Hongrie', 'HU'), ('Italie', 'IT'), ('Liban', 'LB'),
    ('Luxembourg', 'LU'), ('Nouvelle-Zélande', 'NZ'), ('Portugal', 'PT'), ('Royaume-Uni', 'GB'), ('Suisse', 'CH');

-- Every country is an origin, so that an appellation can be added under it.
INSERT INTO Provenance (Provenance_name, Provenance_fullName) SELECT Country_desc, Country_desc FROM Country;

INSERT INTO Categorie (Categorie_id, Categorie_ref, Categorie_desc, Categorie_fullDesc) VALUES
    (1, NULL, 'Appellation d''origine', 'Appellation d''origine'),
    (2, 1, 'AOC', 'Appellation d''origine>AOC'),
    (3, 1, 'DOC', 'Appellation d''origine>DOC'),
    (4, 1, 'DOCG', 'Appellation d''origine>DOCG'),
    (5, 1, 'DO', 'Appellation d''origine>DO'),
    (6, 1, 'DOCa', 'Appellation d''origine>DOCa'),
    (7, 1, 'AOP', 'Appellation d''origine>AOP'),
    (8, NULL, 'Indication géographique', 'Indication géographique'),
    (9, 8, 'IGP', 'Indication géographique>IGP'),
    (10, 8, 'AVA', 'Indication géographique>AVA'),
    (11, 8, 'GI', 'Indication géographique>GI'),
    (12, NULL, 'Vin de table', 'Vin de table');

INSERT INTO Fournisseur (Company_name, Fournisseur_ddm) VALUES
    ('Achat au domaine', datetime('now')), ('Cadeau', datetime('now')), ('Vente aux enchères', datetime('now'));
