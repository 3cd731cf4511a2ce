# Abbreviations the tokenizer keeps whole with their dot ("dr.", "npr.",
# "d.o.o."). Each is a further form of the full word's entry with the full
# word's tags, written after the full form, so that the full form stays the
# preferred one of the entry and tag: the speech side reads an abbreviation
# as that form, and the compiler gives the abbreviation's analyses the full
# form's entry text rather than a spelling of its letters.
#
# A block replaces the analyser's rows of its lemma for every tag it gives,
# so for a lemma the analyser has the block repeats its forms of those tags
# (in the same order) before the abbreviation. Nouns have the abbreviation
# in the singular; titles are animate.
#
#   FORM TAG      a form written out (short tags are filled with "-")
#   noun G NOMINATIVE STEM [animate] ...     the rest of a new noun
#   adjective K NOMINATIVE STEM ...          the rest of a new adjective

# ---- titles and forms of address -----------------------------------------------

entry doktor
  noun m doktor doktor animate
  doktor      Somei---e
  dr.         Somei---e
  doktorja    Somer---e
  dr.         Somer---e
  doktorju    Somed---e
  dr.         Somed---e
  doktorja    Somet--de
  dr.         Somet--de
  doktorju    Somem---e
  dr.         Somem---e
  doktorjem   Someo---e
  dr.         Someo---e

entry profesor
  profesor    Somei---e
  prof.       Somei---e
  profesorja  Somer---e
  prof.       Somer---e
  profesorju  Somed---e
  prof.       Somed---e
  profesorja  Somet--de
  prof.       Somet--de
  profesorju  Somem---e
  prof.       Somem---e
  profesorjem Someo---e
  prof.       Someo---e

entry docent
  noun m docent docent animate
  docent      Somei---e
  doc.        Somei---e
  docenta     Somer---e
  doc.        Somer---e
  docentu     Somed---e
  doc.        Somed---e
  docenta     Somet--de
  doc.        Somet--de
  docentu     Somem---e
  doc.        Somem---e
  docentom    Someo---e
  doc.        Someo---e

entry magister
  noun m magister magistr animate
  magister    Somei---e
  mag.        Somei---e
  magistra    Somer---e
  mag.        Somer---e
  magistru    Somed---e
  mag.        Somed---e
  magistra    Somet--de
  mag.        Somet--de
  magistru    Somem---e
  mag.        Somem---e
  magistrom   Someo---e
  mag.        Someo---e

# "inž." and the older "ing."
entry inženir
  noun m inženir inženir animate
  inženir     Somei---e
  inž.        Somei---e
  ing.        Somei---e
  inženirja   Somer---e
  inž.        Somer---e
  ing.        Somer---e
  inženirju   Somed---e
  inž.        Somed---e
  ing.        Somed---e
  inženirja   Somet--de
  inž.        Somet--de
  ing.        Somet--de
  inženirju   Somem---e
  inž.        Somem---e
  ing.        Somem---e
  inženirjem  Someo---e
  inž.        Someo---e
  ing.        Someo---e

entry gospod
  gospod      Somei---e
  g.          Somei---e
  gospoda     Somer---e
  g.          Somer---e
  gospodu     Somed---e
  g.          Somed---e
  gospoda     Somet--de
  g.          Somet--de
  gospodu     Somem---e
  g.          Somem---e
  gospodom    Someo---e
  g.          Someo---e

entry gospa
  gospa       Sozei---e
  ga.         Sozei---e
  gospe       Sozer---e
  ga.         Sozer---e
  gospe       Sozed---e
  ga.         Sozed---e
  gospo       Sozet---e
  ga.         Sozet---e
  gospe       Sozem---e
  ga.         Sozem---e
  gospo       Sozeo---e
  ga.         Sozeo---e

entry gospodična
  noun z gospodična gospodičn
  gospodična  Sozei---e
  gdč.        Sozei---e
  gospodične  Sozer---e
  gdč.        Sozer---e
  gospodični  Sozed---e
  gdč.        Sozed---e
  gospodično  Sozet---e
  gdč.        Sozet---e
  gospodični  Sozem---e
  gdč.        Sozem---e
  gospodično  Sozeo---e
  gdč.        Sozeo---e

entry tovariš
  tovariš     Somei---e
  tov.        Somei---e
  tovariša    Somer---e
  tov.        Somer---e
  tovarišu    Somed---e
  tov.        Somed---e
  tovariša    Somet--de
  tov.        Somet--de
  tovarišu    Somem---e
  tov.        Somem---e
  tovarišem   Someo---e
  tov.        Someo---e

# "diplomirani", "diplomirana" before a title: the definite forms of the
# masculine and feminine singular.
entry diplomiran
  adjective k diplomiran diplomiran
  diplomirani    Pkomeid
  dipl.          Pkomeid
  diplomiranega  Pkomer
  dipl.          Pkomer
  diplomiranemu  Pkomed
  dipl.          Pkomed
  diplomiranega  Pkomet--d
  dipl.          Pkomet--d
  diplomirani    Pkometd-n
  dipl.          Pkometd-n
  diplomiranem   Pkomem
  dipl.          Pkomem
  diplomiranim   Pkomeo
  dipl.          Pkomeo
  diplomirana    Pkozei
  dipl.          Pkozei
  diplomirane    Pkozer
  dipl.          Pkozer
  diplomirani    Pkozed
  dipl.          Pkozed
  diplomirano    Pkozet
  dipl.          Pkozet
  diplomirani    Pkozem
  dipl.          Pkozem
  diplomirano    Pkozeo
  dipl.          Pkozeo

# "sv." is "sveti", "sveta", "sveto": the definite singular of every gender.
entry svet
  sveti       Pkomeid
  sv.         Pkomeid
  svetega     Pkomer
  sv.         Pkomer
  svetemu     Pkomed
  sv.         Pkomed
  svetega     Pkomet--d
  sv.         Pkomet--d
  sveti       Pkometd-n
  sv.         Pkometd-n
  svetem      Pkomem
  sv.         Pkomem
  svetim      Pkomeo
  sv.         Pkomeo
  sveta       Pkozei
  sv.         Pkozei
  svete       Pkozer
  sv.         Pkozer
  sveti       Pkozed
  sv.         Pkozed
  sveto       Pkozet
  sv.         Pkozet
  sveti       Pkozem
  sv.         Pkozem
  sveto       Pkozeo
  sv.         Pkozeo
  sveto       Pkosei
  sv.         Pkosei
  svetega     Pkoser
  sv.         Pkoser
  svetemu     Pkosed
  sv.         Pkosed
  sveto       Pkoset
  sv.         Pkoset
  svetem      Pkosem
  sv.         Pkosem
  svetim      Pkoseo
  sv.         Pkoseo

# ---- references, numbers and contacts -------------------------------------------

entry številka
  številka    Sozei---e
  št.         Sozei---e
  štev.       Sozei---e
  številke    Sozer---e
  št.         Sozer---e
  štev.       Sozer---e
  številki    Sozed---e
  št.         Sozed---e
  štev.       Sozed---e
  številko    Sozet---e
  št.         Sozet---e
  štev.       Sozet---e
  številki    Sozem---e
  št.         Sozem---e
  štev.       Sozem---e
  številko    Sozeo---e
  št.         Sozeo---e
  štev.       Sozeo---e

entry stran
  stran       Sozei---e
  str.        Sozei---e
  strani      Sozer---e
  str.        Sozer---e
  strani      Sozed---e
  str.        Sozed---e
  stran       Sozet---e
  str.        Sozet---e
  strani      Sozem---e
  str.        Sozem---e
  stranjo     Sozeo---e
  str.        Sozeo---e

entry člen
  člen        Somei---e
  čl.         Somei---e
  člena       Somer---e
  čl.         Somer---e
  členu       Somed---e
  čl.         Somed---e
  člen        Somet--ne
  čl.         Somet--ne
  členu       Somem---e
  čl.         Somem---e
  členom      Someo---e
  čl.         Someo---e

entry odstavek
  odstavek    Somei---e
  odst.       Somei---e
  odstavka    Somer---e
  odst.       Somer---e
  odstavku    Somed---e
  odst.       Somed---e
  odstavek    Somet--ne
  odst.       Somet--ne
  odstavku    Somem---e
  odst.       Somem---e
  odstavkom   Someo---e
  odst.       Someo---e

entry točka
  točka       Sozei---e
  tč.         Sozei---e
  točke       Sozer---e
  tč.         Sozer---e
  točki       Sozed---e
  tč.         Sozed---e
  točko       Sozet---e
  tč.         Sozet---e
  točki       Sozem---e
  tč.         Sozem---e
  točko       Sozeo---e
  tč.         Sozeo---e

entry opomba
  opomba      Sozei---e
  op.         Sozei---e
  opombe      Sozer---e
  op.         Sozer---e
  opombi      Sozed---e
  op.         Sozed---e
  opombo      Sozet---e
  op.         Sozet---e
  opombi      Sozem---e
  op.         Sozem---e
  opombo      Sozeo---e
  op.         Sozeo---e

entry poglavje
  poglavje    Sosei---e
  pogl.       Sosei---e
  poglavja    Soser---e
  pogl.       Soser---e
  poglavju    Sosed---e
  pogl.       Sosed---e
  poglavje    Soset---e
  pogl.       Soset---e
  poglavju    Sosem---e
  pogl.       Sosem---e
  poglavjem   Soseo---e
  pogl.       Soseo---e

# "Ul. talcev 5": a street in an address.
entry ulica
  ulica       Sozei---e
  ul.         Sozei---e
  ulice       Sozer---e
  ul.         Sozer---e
  ulici       Sozed---e
  ul.         Sozed---e
  ulico       Sozet---e
  ul.         Sozet---e
  ulici       Sozem---e
  ul.         Sozem---e
  ulico       Sozeo---e
  ul.         Sozeo---e

# "20. st."
entry stoletje
  stoletje    Sosei---e
  st.         Sosei---e
  stoletja    Soser---e
  st.         Soser---e
  stoletju    Sosed---e
  st.         Sosed---e
  stoletje    Soset---e
  st.         Soset---e
  stoletju    Sosem---e
  st.         Sosem---e
  stoletjem   Soseo---e
  st.         Soseo---e

entry telefon
  noun m telefon telefon
  telefon     Somei---e
  tel.        Somei---e
  telefona    Somer---e
  tel.        Somer---e
  telefonu    Somed---e
  tel.        Somed---e
  telefon     Somet--ne
  tel.        Somet--ne
  telefonu    Somem---e
  tel.        Somem---e
  telefonom   Someo---e
  tel.        Someo---e

# The company form after a firm's name.
entry družba z omejeno odgovornostjo
  družba z omejeno odgovornostjo  Sozei---e
  d.o.o.                          Sozei---e
  družbe z omejeno odgovornostjo  Sozer---e
  d.o.o.                          Sozer---e
  družbi z omejeno odgovornostjo  Sozed---e
  d.o.o.                          Sozed---e
  družbo z omejeno odgovornostjo  Sozet---e
  d.o.o.                          Sozet---e
  družbi z omejeno odgovornostjo  Sozem---e
  d.o.o.                          Sozem---e
  družbo z omejeno odgovornostjo  Sozeo---e
  d.o.o.                          Sozeo---e

# "prim." before a reference: "primerjaj".
entry primerjati
  primerjaj   Gpv-de--n-----n
  prim.       Gpv-de--n-----n

# ---- adverbs and conjunctions ---------------------------------------------------
# Phrases of several words are general adverbs, as "v trenutku" is; "tj."
# joins what it explains as "oziroma" does. "idr." is read "in drugo".

entry na primer
  na primer   Rso
  npr.        Rso

entry cirka
  cirka       Rso
  ca.         Rso

# The adverb of "približen" (speech.lex moves it there from the analyser's
# lemma of its own).
entry približno/6približen
  približno   Rno
  pribl.      Rno

entry in tako dalje
  in tako dalje   Rso
  itd.            Rso

entry in tako naprej
  in tako naprej  Rso
  itn.            Rso

entry in podobno
  in podobno  Rso
  ipd.        Rso

entry in drugo
  in drugo    Rso
  idr.        Rso

entry oziroma
  oziroma     Vpe
  oz.         Vpe
  oziroma     Vde
  oz.         Vde

entry to je
  to je       Vpe
  tj.         Vpe
