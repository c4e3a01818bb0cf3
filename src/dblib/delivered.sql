-- The rows that a new report-card database holds besides its version: the school data, the class
-- standards of every class level and half-year, and the two program users (passwords are set apart,
-- as hashes).

INSERT INTO tbSchule (Schulname1, Schulname2, Schulname3, Schulleiter, Schulleiter_Geschlecht,
                      Klassenlehrer_Geschlecht, SNameFont, ZgnTitleFont, SJahrFormat,
                      IsFaCombExistInKlaSt3, IsFaCombExistInKlaSt4)
VALUES (NULL, NULL, NULL, NULL, 0, 0, 'Arial', 'Arial', 1, 0, 0);

INSERT INTO tbDefKlas (KlaSt, Halbjahr, ZgnTitle1, ZgnTitle2, ZgnTitleNv1, ZgnTitleNv2, ZgnTexteFont,
                       "Klassenkennung_Schriftgröße", Klassenkennung_Fettschrift, "Fächernoten_Schriftgröße",
                       "Fächernoten_Fettschrift", "Fächernoten_Align", "Namen_Schriftgröße", Namen_Fettschrift,
                       Notenbezeichnungsart, FormularLabels_Fontsize, PapierFormat, Lochung_Typ, Rand_Aussen,
                       FasDist, SNameFontSize, SNameFontBold, ZgnTitleFontSize, ZgnTitleFontBold, ULKlaDaten,
                       ULSchueDaten, ULNoDaten, ULDate)
VALUES
    (1, 1, 'Halbjahresinformation', NULL, NULL, NULL, 'Arial', 11, 255, 11, 255, 1, 12, 255, 0, 9, 0, 1, 6, 0, 14, 255, 16, 255, 0, 0, 0, 0),
    (1, 2, 'Zeugnis', NULL, NULL, NULL, 'Arial', 11, 255, 11, 255, 1, 12, 255, 0, 9, 0, 1, 6, 0, 14, 255, 16, 255, 0, 0, 0, 0),
    (2, 1, 'Halbjahresinformation', NULL, NULL, NULL, 'Arial', 11, 255, 11, 255, 1, 12, 255, 1, 9, 0, 1, 6, 0, 14, 255, 16, 255, 0, 0, 0, 0),
    (2, 2, 'Zeugnis', NULL, NULL, NULL, 'Arial', 11, 255, 11, 255, 1, 12, 255, 1, 9, 0, 1, 6, 0, 14, 255, 16, 255, 0, 0, 0, 0),
    (3, 1, 'Halbjahresinformation', NULL, NULL, NULL, 'Arial', 11, 255, 11, 255, 1, 12, 255, 1, 9, 0, 0, 0, 75, 14, 255, 16, 255, 0, 0, 0, 0),
    (3, 2, 'Zeugnis', NULL, NULL, NULL, 'Arial', 11, 255, 11, 255, 1, 12, 255, 1, 9, 0, 2, 25, 75, 14, 255, 16, 255, 0, 0, 0, 0),
    (4, 1, 'Halbjahresinformation', NULL, NULL, NULL, 'Arial', 11, 255, 11, 255, 1, 12, 255, 1, 9, 0, 0, 0, 75, 14, 255, 16, 255, 0, 0, 0, 0),
    (4, 2, 'Zeugnis', NULL, 'Zeugnis', NULL, 'Arial', 11, 255, 11, 255, 1, 12, 255, 1, 9, 0, 2, 25, 75, 14, 255, 16, 255, 0, 0, 0, 0);

INSERT INTO tbUser (UserID, Bez, UserKennwort) VALUES (1, 'Standard', '');
INSERT INTO tbUser (UserID, Bez, UserKennwort) VALUES (2, 'orvandis', '');
