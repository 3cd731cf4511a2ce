# Words the analyser's expressions of several words are made of but that it
# lacks as words of their own. The compiler makes an expression a
# multi-word record only when each of its words is a word of the lexicon,
# so "slepa ulica", "potni list", "zborno mesto", "Velika Gorica",
# "študija izvedljivosti" and "vau vau" need these.
#
#   entry LEMMA / FORM TAG / noun, adjective rules: see docs/lexicon-source.md

# "slep" (blind), a qualitative adjective with both definiteness forms.
entry slep
  adjective k slep slep

# Relational adjectives, definite only: "potni list", "zborno mesto".
entry potni
  adjective v potni potn definite
entry zborni
  adjective v zborni zborn definite

# The town of "Velika Gorica".
entry Gorica
  noun z Gorica Goric kind=n

# "izvedljivost" (feasibility) declines in -i, which no rule makes: the
# singular written out.
entry izvedljivost
  izvedljivost    Sozei---e
  izvedljivosti   Sozer---e
  izvedljivosti   Sozed---e
  izvedljivost    Sozet---e
  izvedljivosti   Sozem---e
  izvedljivostjo  Sozeo---e

# The interjection of "vau vau".
entry vau
  vau M
