entry dvajset'20
  cardinal dvajset dvajset
entry dvajseti'20
  ordinal dvajset
compound 1 ena
entry dva'2
  smallcardinal d dva dve dve dva dve dve dveh dvema dveh dvema
contraction ena Kgzeib ena Kgzeib od Dper
entry nazaj
  drop R
entry on
  replace
milijon+Som[edm][irdtmo]  milijon
