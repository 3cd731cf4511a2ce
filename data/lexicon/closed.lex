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

# The preposition "kraj" (by, beside) with the genitive.
entry kraj (r)
  kraj Dper

# ---- single forms the analyser gets wrong ----------------------------------------
# The dual accusative of "marec" is "marca" (the analyser: "mara").
entry marec
  marca Somdt---d
