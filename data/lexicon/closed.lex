# Closed-class words and corrections of the analyser's data.
#
#   FORM TAG      a form written out (short tags are filled with "-"); it
#                 replaces the source's forms of the same lemma and tag
#   drop PATTERN  the source's rows of the lemma whose tags fit go ("-" any letter)
#   replace       every source row of the lemma goes

# ---- the personal pronoun "on" ------------------------------------------------
# The analyser files the neuter accusative as "ono", gives the full
# accusative dual and plural as "njiju", "njih" (the genitive forms, heard
# but not standard) and has no neuter dual and plural. The standard full
# accusatives come first; the contraction table's parts ("vanje" = "v" +
# "nje") rely on them.
entry on
  njega   Zotset--n-s------e-
  nju     Zotmdt--n-s------e-
  njiju   Zotmdt--n-s------e-
  nju     Zotzdt--n-s------e-
  njiju   Zotzdt--n-s------e-
  nje     Zotmmt--n-s------e-
  njih    Zotmmt--n-s------e-
  nje     Zotzmt--n-s------e-
  njih    Zotzmt--n-s------e-
  # neuter dual
  onidve  Zotsdi--n-s------e-
  njiju   Zotsdr--n-s------e-
  njima   Zotsdd--n-s------e-
  nju     Zotsdt--n-s------e-
  njiju   Zotsdt--n-s------e-
  njiju   Zotsdm--n-s------e-
  njima   Zotsdo--n-s------e-
  # neuter plural (the nominative "ona" the analyser has)
  njih    Zotsmr--n-s------e-
  njim    Zotsmd--n-s------e-
  nje     Zotsmt--n-s------e-
  njih    Zotsmt--n-s------e-
  njih    Zotsmm--n-s------e-
  njimi   Zotsmo--n-s------e-
  # The clitics of the singular carry the gender of their full forms: the
  # analyser gives "ga" and "mu" a reading without gender beside the
  # neuter one, and no masculine. All its singular clitics go, and the
  # grammar's come instead.
  drop Zot-e---k
  ga      Zotmer--k-s
  ga      Zotser--k-s
  ga      Zotmet--k-s
  ga      Zotset--k-s
  mu      Zotmed--k-s
  mu      Zotsed--k-s
  je      Zotzer--k-s
  jo      Zotzet--k-s
  ji      Zotzed--k-s
  # "ju" is the clitic of the dual genitive as of the accusative ("ne vidim
  # ju"); the analyser has the accusative only.
  ju      Zot-dr--k-s

# ---- the reflexive pronoun ----------------------------------------------------
# "se" is the clitic of the genitive ("ne vidi se") and the accusative only;
# the locative and the instrumental have full forms alone ("pri sebi",
# "s seboj"). The analyser also gives "se" those two cases.
entry sebe
  drop Zp---m--k
  drop Zp---o--k

# The possessive reflexive's feminine nominative singular is "svoja"; the
# analyser gives "svoj".
entry svoj
  svoja   Zp-zei----p

# ---- prepositions and the cases they govern ------------------------------------------
# Readings the analyser gives that Slovene does not have (the cases of the
# Serbo-Croatian word, as "u" with the genitive): "v" governs the
# accusative and the locative only, "pri" the locative, "z"/"s" the
# genitive and the instrumental (the accusative of measure, "s ped dolg",
# is out of use), "mimo" the genitive, "naproti" the dative.
entry v (r)
  drop D
entry pri (d)
  drop D
entry z (t)
  drop D
entry mimo (t)
  drop D
entry naproti (m)
  drop D
# "zoper" governs the accusative ("zoper bolezen"), not the genitive.
entry zoper (r)
  drop D
entry zoper (t)
  zoper Dpet
# "nasproti" governs the dative ("nasproti hiši"); the analyser has only
# the genitive of speech ("nasproti hiše"), which stays.
entry nasproti (d)
  nasproti Dped
# "za razliko od" ends in "od" and governs the genitive ("za razliko od
# brata"), not the dative.
entry za razliko od (d)
  drop D
entry za razliko od (r)
  za razliko od Dper

# ---- adjectives: the definite form is not also the indefinite one -------------------------
# The analyser lists the definite "lepi" also as the indefinite nominative
# and accusative of a few adjectives beside the indefinite "lep"; a
# written indefinite form replaces both.
entry lep
  lep      Pkomein
  lep      Pkometn-n
entry prelep
  prelep   Pkomein
  prelep   Pkometn-n
entry top
  top      Pkomein
  top      Pkometn-n
entry pretop
  pretop   Pkomein
  pretop   Pkometn-n
entry strojen
  strojen  Pkomein
entry viden
  viden    Pkomein
entry zaslužen
  zaslužen Pkomein
entry zatožen
  zatožen  Pkomein
entry zračen
  zračen   Pkomein

# "ena" and "eno" also stand for "ena od" ("one of"), as the contraction
# table reads them.
contraction ena Kgzeib ena Kgzeib od Dper
contraction eno Kgseib eno Kgseib od Dper

# ---- adverbs with a kind of their own -------------------------------------------
# Place and direction (a), quantity (k); the rest of the analyser's adverbs
# without an adjective behind them are general (s).
entry nazaj
  drop R
entry nazaj (a)
  nazaj Rao
entry nič
  drop R
  nič Rko

# ---- the speech side's extra entries ------------------------------------------------
# Conjunctions read as words of their own by the number and symbol reader.
entry in (n)
  in Vnei
entry ali (n)
  ali Vnea

# "do" before a number ("do 5 let") is a particle.
entry do
  do Le

# "koli" makes pronouns and adverbs indefinite ("kar koli", "kjer koli",
# "kdor koli"); the analyser has only the plural of "kol".
entry koli
  koli L

# The preposition "kraj" (by, beside) with the genitive.
entry kraj (r)
  kraj Dper

# ---- single forms the analyser gets wrong ----------------------------------------
# The dual accusative of "marec" is "marca" (the analyser: "mara").
entry marec
  marca Somdt---d

# ---- words the spelling dictionary's learnt rows get wrong ------------------------
# "oče" declines on "očet-"; the learnt rows read "očeta" only as a verb
# "oči", which is no verb ("oči" is the eyes, of "oko").
entry oče
  noun m oče očet animate
  očetje Sommi---m
entry oči
  drop G
# "pekel" (hell) is missing: the analyser has only the l-participle of
# "peči", and the learnt rows make a neuter "peklo" (no Slovene word: the
# dictionary's "peklo" is the participle) of its forms, "pekel" its
# genitive plural, so a sentence that wants the noun got the verb.
entry pekel
  noun m pekel pekl
entry peklo
  replace
# Women's names in -a that the learnt rows also decline as a man's name
# of that lemma, made of the man's forms ("Maj", "Maja", "Majem" filed
# under a man's "Maja", with "Majo" his instrumental): "Majo" is only the
# woman's. The woman's name is written out (the learnt rows of a lemma
# given here are left out), and the man's is its own entry where the
# analyser lacks it.
entry Maja
  noun z Maja Maj kind=i numbers=e
entry Darija
  noun z Darija Darij kind=i numbers=e
entry Dragomira
  noun z Dragomira Dragomir kind=i numbers=e
entry Franja
  noun z Franja Franj kind=i numbers=e
entry Izidora
  noun z Izidora Izidor kind=i numbers=e
entry Jerneja
  noun z Jerneja Jernej kind=i numbers=e
entry Klavdija
  noun z Klavdija Klavdij kind=i numbers=e
entry Kornelija
  noun z Kornelija Kornelij kind=i numbers=e
entry Sergeja
  noun z Sergeja Sergej kind=i numbers=e
entry Staša
  noun z Staša Staš kind=i numbers=e
entry Teodora
  noun z Teodora Teodor kind=i numbers=e
entry Valerija
  noun z Valerija Valerij kind=i numbers=e
entry Zvonimira
  noun z Zvonimira Zvonimir kind=i numbers=e
entry Maj
  noun m Maj Maj animate kind=i numbers=e
entry Darij
  noun m Darij Darij animate kind=i numbers=e
entry Dragomir
  noun m Dragomir Dragomirj animate kind=i numbers=e
entry Franjo
  noun m Franjo Franj animate kind=i numbers=e
entry Izidor
  noun m Izidor Izidorj animate kind=i numbers=e
entry Teodor
  noun m Teodor Teodorj animate kind=i numbers=e
entry Zvonimir
  noun m Zvonimir Zvonimirj animate kind=i numbers=e

# ---- nouns the analyser lacks ------------------------------------------------------
# "slog" (style) is missing: the analyser reads "slog", "slogi" only as
# forms of "sloga" (harmony) and the learnt rows guess "slogov" as an
# adjective. Text, paragraph and page styles are named on every page of a
# program's help.
entry slog
  noun m slog slog
