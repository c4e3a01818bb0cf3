-- The rows that a new report-card database holds besides its version: the school data, the class
-- standards of every class level and half-year, the subject catalogue and default subject positions
-- of class levels 3 and 4, and the two program users (passwords are set apart, as hashes).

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

-- The usual subjects of a primary school, so that a new class 3 or 4 shows its subjects at once;
-- teachers change, add and delete them as they like. Religious education is position 1 of every
-- class and no catalogue subject. All are single-column subjects as the new-subject dialog stores
-- them (no additional name, IsLong 0); the names are short enough for one label row on the cards.
INSERT INTO tbFas (KlaSt, FaBez, FaBez2, IsLong)
VALUES
    (3, 'Deutsch', '', 0),
    (3, 'Mathematik', '', 0),
    (3, 'Sachunterricht', '', 0),
    (3, 'Englisch', '', 0),
    (3, 'Musik', '', 0),
    (3, 'Kunst', '', 0),
    (3, 'Sport', '', 0),
    (3, 'Werken', '', 0),
    (4, 'Deutsch', '', 0),
    (4, 'Mathematik', '', 0),
    (4, 'Sachunterricht', '', 0),
    (4, 'Englisch', '', 0),
    (4, 'Musik', '', 0),
    (4, 'Kunst', '', 0),
    (4, 'Sport', '', 0),
    (4, 'Werken', '', 0);

-- The default positions of both levels, in the order of the cards: odd positions in the left
-- column, even ones in the right, position 1 (religious education) first.
INSERT INTO tbDefKlaFas (KlaSt, Fach_Pos, FaID)
SELECT f.KlaSt, p.Fach_Pos, f.FaID
FROM tbFas AS f
INNER JOIN (SELECT 'Deutsch' AS FaBez, 2 AS Fach_Pos
            UNION ALL SELECT 'Mathematik', 3
            UNION ALL SELECT 'Sachunterricht', 4
            UNION ALL SELECT 'Englisch', 5
            UNION ALL SELECT 'Musik', 6
            UNION ALL SELECT 'Kunst', 7
            UNION ALL SELECT 'Sport', 8
            UNION ALL SELECT 'Werken', 9) AS p ON p.FaBez = f.FaBez
ORDER BY f.KlaSt, p.Fach_Pos;

INSERT INTO tbUser (UserID, Bez, UserKennwort) VALUES (1, 'Standard', '');
INSERT INTO tbUser (UserID, Bez, UserKennwort) VALUES (2, 'orvandis', '');
