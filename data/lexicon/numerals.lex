# Numerals, generated here rather than taken from the analyser, whose
# numeral paradigms have errors ("eenega", "stotim"). Every lemma is the
# exact key the number reader looks up ("pet'5", "tisoč'1000"); the rules
# replace all of the analyser's rows of these lemmas. The format is
# described in docs/lexicon-source.md.
#
#   cardinal NOMINATIVE STEM      five and more: oblique cases STEM+ih, +im, +ih, +imi
#   cardinal NOMINATIVE -         not declined
#   smallcardinal N  nom m z s  acc m z s  gen dat loc ins
#   ordinal STEM                  declined as a definite adjective: STEM+i, STEM+ega ...
#   compound VALUE WORD           21..99: WORD + "in" + each tens word

# ---- cardinals -------------------------------------------------------------

entry nič'0
  cardinal nič -

# One declines like an adjective and keeps its own number.
entry en'1
  en Kgmeib
  eden Kgmeib
  enega Kgmerb
  enemu Kgmedb
  en Kgmetb---n
  enega Kgmetb---d
  enem Kgmemb
  enim Kgmeob
  ena Kgzeib
  ene Kgzerb
  eni Kgzedb
  eno Kgzetb
  eni Kgzemb
  eno Kgzeob
  eno Kgseib
  enega Kgserb
  enemu Kgsedb
  eno Kgsetb
  enem Kgsemb
  enim Kgseob
  eni Kgmmib
  enih Kgmmrb
  enim Kgmmdb
  ene Kgmmtb
  enih Kgmmmb
  enimi Kgmmob
  ene Kgzmib
  enih Kgzmrb
  enim Kgzmdb
  ene Kgzmtb
  enih Kgzmmb
  enimi Kgzmob
  ena Kgsmib
  enih Kgsmrb
  enim Kgsmdb
  ena Kgsmtb
  enih Kgsmmb
  enimi Kgsmob

#                 N  nominative m z s     accusative m z s      gen     dat     loc     ins
entry dva'2
  smallcardinal   d  dva    dve   dve    dva   dve   dve        dveh    dvema   dveh    dvema
entry trije'3
  smallcardinal   m  trije  tri   tri    tri   tri   tri        treh    trem    treh    tremi
entry štirje'4
  smallcardinal   m  štirje štiri štiri  štiri štiri štiri      štirih  štirim  štirih  štirimi

entry pet'5
  cardinal pet pet
entry šest'6
  cardinal šest šest
entry sedem'7
  cardinal sedem sedm
entry osem'8
  cardinal osem osm
entry devet'9
  cardinal devet devet
entry deset'10
  cardinal deset deset
entry enajst'11
  cardinal enajst enajst
entry dvanajst'12
  cardinal dvanajst dvanajst
entry trinajst'13
  cardinal trinajst trinajst
entry štirinajst'14
  cardinal štirinajst štirinajst
entry petnajst'15
  cardinal petnajst petnajst
entry šestnajst'16
  cardinal šestnajst šestnajst
entry sedemnajst'17
  cardinal sedemnajst sedemnajst
entry osemnajst'18
  cardinal osemnajst osemnajst
entry devetnajst'19
  cardinal devetnajst devetnajst
entry dvajset'20
  cardinal dvajset dvajset
entry trideset'30
  cardinal trideset trideset
entry štirideset'40
  cardinal štirideset štirideset
entry petdeset'50
  cardinal petdeset petdeset
entry šestdeset'60
  cardinal šestdeset šestdeset
entry sedemdeset'70
  cardinal sedemdeset sedemdeset
entry osemdeset'80
  cardinal osemdeset osemdeset
entry devetdeset'90
  cardinal devetdeset devetdeset

# 21 to 99: the unit's form, "in" and the tens word ("enaindvajset",
# "sedemintrideset"), declined at the end; ordinals likewise
# ("enaindvajseti").
compound 1 ena
compound 2 dva
compound 3 tri
compound 4 štiri
compound 5 pet
compound 6 šest
compound 7 sedem
compound 8 osem
compound 9 devet

entry sto'100
  cardinal sto stot
entry dvesto'200
  cardinal dvesto dvestot
entry tristo'300
  cardinal tristo tristot
entry štiristo'400
  cardinal štiristo štiristot
entry petsto'500
  cardinal petsto petstot
entry šeststo'600
  cardinal šeststo šeststot
entry sedemsto'700
  cardinal sedemsto sedemstot
entry osemsto'800
  cardinal osemsto osemstot
entry devetsto'900
  cardinal devetsto devetstot
entry tisoč'1000
  cardinal tisoč -
  # not declined, or declined as the hundreds are
  tisoč Kgm-rb----mr
  tisočih Kgm-rb----mr
  tisoč Kgm-db----md
  tisočim Kgm-db----md
  tisoč Kgm-mb----mm
  tisočih Kgm-mb----mm
  tisoč Kgm-ob----mo
  tisočimi Kgm-ob----mo
  tisoč Kgz-rb----mr
  tisočih Kgz-rb----mr
  tisoč Kgz-db----md
  tisočim Kgz-db----md
  tisoč Kgz-mb----mm
  tisočih Kgz-mb----mm
  tisoč Kgz-ob----mo
  tisočimi Kgz-ob----mo
  tisoč Kgs-rb----mr
  tisočih Kgs-rb----mr
  tisoč Kgs-db----md
  tisočim Kgs-db----md
  tisoč Kgs-mb----mm
  tisočih Kgs-mb----mm
  tisoč Kgs-ob----mo
  tisočimi Kgs-ob----mo

# ---- ordinals --------------------------------------------------------------

entry ničti'0
  ordinal ničt
entry prvi'1
  ordinal prv
entry drugi'2
  ordinal drug
entry tretji'3
  ordinal tretj
entry četrti'4
  ordinal četrt
entry peti'5
  ordinal pet
entry šesti'6
  ordinal šest
entry sedmi'7
  ordinal sedm
entry osmi'8
  ordinal osm
entry deveti'9
  ordinal devet
entry deseti'10
  ordinal deset
entry enajsti'11
  ordinal enajst
entry dvanajsti'12
  ordinal dvanajst
entry trinajsti'13
  ordinal trinajst
entry štirinajsti'14
  ordinal štirinajst
entry petnajsti'15
  ordinal petnajst
entry šestnajsti'16
  ordinal šestnajst
entry sedemnajsti'17
  ordinal sedemnajst
entry osemnajsti'18
  ordinal osemnajst
entry devetnajsti'19
  ordinal devetnajst
entry dvajseti'20
  ordinal dvajset
entry trideseti'30
  ordinal trideset
entry štirideseti'40
  ordinal štirideset
entry petdeseti'50
  ordinal petdeset
entry šestdeseti'60
  ordinal šestdeset
entry sedemdeseti'70
  ordinal sedemdeset
entry osemdeseti'80
  ordinal osemdeset
entry devetdeseti'90
  ordinal devetdeset
entry stoti'100
  ordinal stot
entry dvestoti'200
  ordinal dvestot
entry tristoti'300
  ordinal tristot
entry štiristoti'400
  ordinal štiristot
entry petstoti'500
  ordinal petstot
entry šeststoti'600
  ordinal šeststot
entry sedemstoti'700
  ordinal sedemstot
entry osemstoti'800
  ordinal osemstot
entry devetstoti'900
  ordinal devetstot
entry tisoči'1000
  ordinal tisoč

# The ordinals of the scale words. Their values are the number reader's
# keys as it writes them, also where a key's value differs from the group.
entry milijonti'1000000
  ordinal milijont
entry milijardti'1000000000
  ordinal milijardt
entry bilijonti'1000000000000
  ordinal bilijont
entry bilijardti'100000000000000
  ordinal bilijardt
entry trilijonti'100000000000000000
  ordinal trilijont

# ---- multiplicatives --------------------------------------------------------

entry dvojen'2
  multiplicative dvojen dvojn
entry trojen'3
  multiplicative trojen trojn

# ---- scale nouns the analyser lacks -------------------------------------------

entry bilijon
  noun m bilijon bilijon
entry bilijarda
  noun z bilijarda bilijard
entry trilijon
  noun m trilijon trilijon
