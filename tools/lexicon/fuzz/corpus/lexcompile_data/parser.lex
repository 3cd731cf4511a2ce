# Words the sentence analyser names in its tables: the words its rules ask
# for, and the readings it weighs (many of them rare homographs it weighs
# down: "jaz" the noun, "prav" the noun, "béseda"). Every one must be an
# entry, or its weight falls on the readings without an entry.
#
#   verb INFINITIVE PRESENT IMPERATIVE|- ASPECT
#       the first person singular present (-m) and the second person
#       imperative; aspect d perfective, n imperfective, v both
#   adjnoun G STEM [animate] [kind=K] [numbers=edm]   a noun declined as an adjective

# ---- verbs the rules ask for ------------------------------------------------------

entry marati
  verb marati maram maraj n
entry nameravati
  verb nameravati nameravam nameravaj n
entry nehati
  verb nehati neham nehaj v
entry smeti
  verb smeti smem - n
entry goreti
  verb goreti gorim gori n
entry brati
  verb brati berem beri n
entry skuhati
  verb skuhati skuham skuhaj d
entry letati
  verb letati letam letaj n
entry ponehati
  verb ponehati poneham ponehaj d
entry svetiti
  verb svetiti svetim sveti n
entry drveti
  verb drveti drvim drvi n
entry stati (stojim)
  verb stati stojim stoj n
entry speti (spem)
  verb speti spem spej n
entry speti {za PR6} KAM@
  verb speti spem spej n
entry viti
  verb viti vijem vij n
entry besediti
  verb besediti besedim besedi n
entry plakati
  verb plakati plakam plakaj n
entry podlagati
  verb podlagati podlagam podlagaj n
entry skupiniti
  verb skupiniti skupinim skupini n

# ---- nouns -------------------------------------------------------------------------

entry oda
  noun z oda od
entry pad
  noun m pad pad
entry prsa
  noun s prsa prs numbers=m
entry drug
  noun m drug drug animate
entry kolika
  noun z kolika kolik
entry Vaše
  noun z Vaše Vaš kind=n numbers=m
entry kaja
  noun z kaja kaj
entry kama
  noun z kama kam
entry mana
  noun z mana man
entry nova
  noun z nova nov
entry kolon
  noun m kolon kolon
entry béseda
  noun z beseda besed
entry disko
  noun m disko disk
entry kripelj
  noun m kripelj kriplj animate
entry metal
  noun m metal metal
entry breza
  noun z breza brez
entry jaz
  noun m jaz jaz
entry osebek (živ.)
  noun m osebek osebk animate
entry Glej
  noun m Glej Glej kind=z numbers=e
entry Jesenica
  noun z Jesenica Jesenic kind=n numbers=e
entry Nisa
  noun z Nisa Nis kind=n numbers=e
entry vretenec
  noun m vretenec vretenc animate
# The tolar's currency code, an acronym that is not declined.
entry SIT
  SIT Szme----e
# Adverbs also used as nouns ("naše jutri"), not declined.
entry danes
  noun s danes - indeclinable numbers=e
entry jutri
  noun s jutri - indeclinable numbers=e
entry prav
  noun s prav - indeclinable numbers=e

# Nouns declined as adjectives.
entry intenzivna
  adjnoun z intenzivn
entry bolniška
  adjnoun z bolnišk
entry prava
  adjnoun z prav
entry ljubi
  adjnoun m ljub animate
entry ljuba
  adjnoun z ljub
entry mnogi
  adjnoun m mnog animate numbers=m
entry mnoga
  adjnoun s mnog numbers=m
entry mladi
  adjnoun m mlad animate
entry mlada
  adjnoun z mlad
entry mlado
  adjnoun s mlad
entry osebna
  adjnoun z osebn
entry zeleni
  adjnoun m zelen animate numbers=m
entry spoštovani
  adjnoun m spoštovan animate
entry oboleli
  adjnoun m obolel animate
entry pravi
  adjnoun m prav animate
entry podzemna
  adjnoun z podzemn

# ---- adverbs, adjectives -------------------------------------------------------------

entry prècej
  precej Rso
entry sila
  sila Rso
entry silo
  silo Rso
entry skoraj
  skoraj Rso
entry v trenutku
  v trenutku Rso
entry narobe
  adjective k narobe - indeclinable
entry bog
  adjective k bog bog
