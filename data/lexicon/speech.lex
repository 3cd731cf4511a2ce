# Words the speech side reads aloud that the analyser lacks: names of
# punctuation and symbols, currencies and metals, digit nouns, fractions,
# letters and the adjectives and adverbs the number reader puts beside them.
#
#   noun G NOMINATIVE STEM [animate] [kind=K] [numbers=edm] [gen=FORM] [indeclinable]
#       G: m masculine, z feminine (-a), s neuter; gen= the genitive plural
#       and dual of feminine and neuter nouns when it is not the bare stem
#   adjective K NOMINATIVE STEM [definite] [indeclinable]
#   FORM TAG      a form written out (short tags are filled with "-")

# ---- punctuation and symbols ---------------------------------------------------

entry presledek
  noun m presledek presledk
entry pika
  noun z pika pik
entry vprašaj
  noun m vprašaj vprašaj
entry klicaj
  noun m klicaj klicaj
entry podpičje
  noun s podpičje podpičj gen=podpičij
entry dvopičje
  noun s dvopičje dvopičj gen=dvopičij
entry tripičje
  noun s tripičje tripičj gen=tripičij
entry pomišljaj
  noun m pomišljaj pomišljaj
entry vezaj
  noun m vezaj vezaj
entry narekovaj
  noun m narekovaj narekovaj
entry apostrof
  noun m apostrof apostrof
entry oklepaj
  noun m oklepaj oklepaj
entry zaklepaj
  noun m zaklepaj zaklepaj
entry višaj
  noun m višaj višaj
entry odtisoček
  noun m odtisoček odtisočk
entry poševnica
  noun z poševnica poševnic
entry navpičnica
  noun z navpičnica navpičnic
entry podčrtaj
  noun m podčrtaj podčrtaj
entry afna
  noun z afna afn gen=afen
entry tilda
  noun z tilda tild
entry sedij
  noun m sedij sedij
entry križec
  noun m križec križc
entry negacija
  noun z negacija negacij
entry plus
  noun m plus plus
entry minus
  noun m minus minus
# The exponent mark: "krat" read as a noun ("tri krat deset").
entry krat
  noun m krat krat

# ---- adjectives of the symbol names ---------------------------------------------

entry oglat
  adjective k oglat oglat
entry zavit/5zaviti
  adjective d zavit zavit
entry ulomljen/5ulomiti
  adjective d ulomljen ulomljen
entry približen
  adjective k približen približn
# The adverb is made from the adjective; the analyser files it alone.
entry približno
  drop R
entry približno/6približen
  približno Rno

# ---- letters ---------------------------------------------------------------------

entry ipsilon
  noun m ipsilon ipsilon

# ---- currencies, units and metals -------------------------------------------------

entry jen
  noun m jen jen
entry cent
  noun m cent cent
entry frank
  noun m frank frank
entry forint
  noun m forint forint
entry tolar
  noun m tolar tolarj
entry lira
  noun z lira lir
entry srebro
  noun s srebro srebr
entry paladij
  noun m paladij paladij
entry platina
  noun z platina platin
entry tisočinka
  noun z tisočinka tisočink
# "bit" is also the supine of "biti"; the note keeps the noun apart.
entry bit (m)
  noun m bit bit

# ---- digit nouns ------------------------------------------------------------------

entry ničla'0
  noun z ničla ničl gen=ničel
entry enka'1
  noun z enka enk
entry dvojka'2
  noun z dvojka dvojk
entry trojka'3
  noun z trojka trojk
entry štirica'4
  noun z štirica štiric
entry petica'5
  noun z petica petic
entry šestica'6
  noun z šestica šestic
entry sedmica'7
  noun z sedmica sedmic
entry osmica'8
  noun z osmica osmic
entry devetica'9
  noun z devetica devetic

# ---- fractions (the denominators the number reader names) ------------------------

entry petina
  noun z petina petin
entry šestina
  noun z šestina šestin
entry sedmina
  noun z sedmina sedmin
entry osmina
  noun z osmina osmin
entry devetina
  noun z devetina devetin
entry desetina
  noun z desetina desetin
entry enajstina
  noun z enajstina enajstin
entry dvanajstina
  noun z dvanajstina dvanajstin
entry trinajstina
  noun z trinajstina trinajstin
entry štirinajstina
  noun z štirinajstina štirinajstin
entry petnajstina
  noun z petnajstina petnajstin
entry šestnajstina
  noun z šestnajstina šestnajstin
entry sedemnajstina
  noun z sedemnajstina sedemnajstin
entry osemnajstina
  noun z osemnajstina osemnajstin
entry devetnajstina
  noun z devetnajstina devetnajstin
entry dvajsetina
  noun z dvajsetina dvajsetin
entry tisočina
  noun z tisočina tisočin

# ---- the adjective of "dr. dent. med." (doktor dentalne medicine) -------------------

entry dentalen
  adjective k dentalen dentaln
