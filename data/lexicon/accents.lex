# Stress corrections. The phoneme program places Slovene stress by rule
# (mostly on the last syllable but one); where that is wrong for a common
# word, the word's accented form is given here and wins over the program's.
# Such a form has no phonetic notation: the engine reads its accented form
# with its letter rules.
#
#   accent FORM ACCENTED        one form (a later line of the form wins)
#   accent-before SUFFIX TAG    every form of a lemma ending in SUFFIX whose
#                               tag fits TAG ("-" any letter) is stressed on
#                               the vowel before the suffix, as its lemma is

# Nouns in -nik and -telj keep the stress of their nominative in every form
# (the program gives "uporabníka", "gostitélja" for "uporábnika",
# "gostítelja").
accent-before nik S-m
accent-before telj S-m
# Their feminines in -teljica, and the nouns of places and tools in -lnica,
# -šnica, keep the stress before the suffix ("učíteljica", "spálnica",
# "bolníšnica").
accent-before teljica S-z
accent-before lnica S-z
accent-before šnica S-z

# Loan nouns in -ula are stressed on the syllable before it ("fórmula",
# "kápsula"; the program gives "formúla").
accent-before ula S-z

# Masculine nouns stressed on their last syllable in the nominative and
# accusative singular (their other forms are right): the program puts the
# stress a syllable earlier ("ízlet", "prógram").
accent izlet izlét
accent kilogram kilográm
accent izraz izráz
accent program prográm
accent seznam seznám
accent ukaz ukáz
accent izpis izpís
accent predmet predmét
accent argument argumènt
accent dokument dokumènt
accent naslov naslóv
accent paket pakét
accent nabor nabór
accent zapis zapís
accent prikaz prikáz
accent kontekst kontékst
accent prostor prostór
accent sistem sistém
accent problem problém
accent projekt projékt
accent odgovor odgovór
accent pogovor pogovór
accent prehod prehód
accent prevod prevód
accent pregled pregléd
accent pritisk pritísk
accent podpis podpís
accent odhod odhód
accent prihod prihód
accent odmik odmík
accent zamik zamík
accent razmik razmík
accent arhiv arhív
accent format formát
accent katalog katalóg

# Other words.
accent domov domóv
accent kako kakó
accent tako takó
accent neznan neznán
accent izpišemo izpíšemo
accent izpišete izpíšete
accent izpišejo izpíšejo
accent spodletel spodletél
accent poskusite poskúsite
accent izven izvén
accent preveč prevèč
accent sledi sledí
accent podan podán
accent uspel uspèl
accent datotek datoték
accent vrstic vrstíc
accent video vídeo
accent uporabite uporábite
accent podrejenega podréjenega
accent podrejeni podréjeni
accent podrejena podréjena
accent podrejeno podréjeno
accent ovojnica ovójnica
accent ovojnice ovójnice
accent ovojnici ovójnici
accent ovojnico ovójnico
accent ovojnic ovójnic
accent ovojnicah ovójnicah
accent ovojnicam ovójnicam
accent ovojnicami ovójnicami

# The adjectival endings of two syllables are unstressed: the stress stays
# on the stem ("trenútnega", "svôjega", "pŕvega"; the program gives
# "trenutnéga").
accent-before-ending ega P
accent-before-ending emu P
accent-before-ending ima P
accent-before-ending ega Z
accent-before-ending emu Z
accent-before-ending ega K
accent-before-ending emu K
