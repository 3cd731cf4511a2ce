# Foreign names and words and acronyms said letter by letter that ordinary
# Slovene text uses often: their Slovene pronunciation, which the letter
# rules and the phoneme program miss ("Google" gúgl, "Facebook" féjzbuk,
# "ZDA" zedeá). Words the lexicon lacks get an entry (the rules of
# speech.lex); every word gets a say line.
#
#   say LEMMA STEM NOTATION [/ STEM-NOTATION]
#       every form of the lemma: the lemma's own form NOTATION, a form made
#       of STEM and an ending STEM-NOTATION and the ending's sounds
#       ("Googla" g "u: g l a); STEM "-" and no STEM-NOTATION: the lemma's
#       form alone (acronyms, indeclinable)
#
# The notation is that of pronunciations.tsv (docs/pronunciation.md). An
# acronym said letter by letter takes the Slovene names of its letters (a,
# be, ce, de, e, ef, ge, ha, i, je, ka, el, em, en, o, pe, er, es, te, u,
# ve, ze, že) with the stress on the last; one said as a word ("NATO",
# "SAZU") is written as that word. The analyser files some acronyms in
# small letters ("zda", "rtv", "lds"): their say lines name them so.

entry Google
  noun m Google Googl kind=n numbers=e
say Google Googl g "u: g @ l / g "u: g l
say Microsoft Microsoft m "a: j k r O s O f t / m "a: j k r O s O f t
entry Facebook
  noun m Facebook Facebook kind=n numbers=e
say Facebook Facebook f "E: j z b u k / f "E: j z b u k
entry Twitter
  noun m Twitter Twitterj kind=n numbers=e
say Twitter Twitterj t v "i: t E r / t v "i: t E r j
entry YouTube
  noun m YouTube YouTub kind=n numbers=e
say YouTube YouTub j "u: t j u p / j "u: t j u b
entry Instagram
  noun m Instagram Instagram kind=n numbers=e
say Instagram Instagram "i: n s t a g r a m / "i: n s t a g r a m
entry Apple
  noun m Apple Appl kind=n numbers=e
say Apple Appl "E: p @ l / "E: p l
entry Amazon
  noun m Amazon Amazon kind=n numbers=e
say Amazon Amazon "a: m a z O n / "a: m a z O n
entry Netflix
  noun m Netflix Netflix kind=n numbers=e
say Netflix Netflix n "E: t f l i k s / n "E: t f l i k s
entry Android
  noun m Android Android kind=n numbers=e
say Android Android "a: n d r O j t / "a: n d r O j d
entry Samsung
  noun m Samsung Samsung kind=n numbers=e
say Samsung Samsung s "a: m s u N k / s "a: m s u N g
entry iPhone
  noun m iPhone iPhon kind=n numbers=e
say iPhone iPhon "a: j f O n / "a: j f O n
entry iPad
  noun m iPad iPad kind=n numbers=e
say iPad iPad "a: j p E t / "a: j p E d
entry Windows
  noun m Windows Windows kind=n numbers=e
say Windows Windows v "i: n d O w s / v "i: n d O w s
say Linux Linux l "i: n u k s / l "i: n u k s
entry Chrome
  noun m Chrome Chrom kind=n numbers=e
say Chrome Chrom k r "o: m / k r "o: m
entry Firefox
  noun m Firefox Firefox kind=n numbers=e
say Firefox Firefox f "a: j E r f O k s / f "a: j E r f O k s
entry TikTok
  noun m TikTok TikTok kind=n numbers=e
say TikTok TikTok t "i: k t O k / t "i: k t O k
entry WhatsApp
  noun m WhatsApp WhatsApp kind=n numbers=e
say WhatsApp WhatsApp v "O: ts a p / v "O: ts a p
entry Skype
  noun m Skype Skyp kind=n numbers=e
say Skype Skyp s k "a: j p / s k "a: j p
entry Gmail
  noun m Gmail Gmail kind=n numbers=e
say Gmail Gmail dZ "i: m E j l / dZ "i: m E j l
entry Outlook
  noun m Outlook Outlook kind=n numbers=e
say Outlook Outlook "a: w t l u k / "a: w t l u k
entry Photoshop
  noun m Photoshop Photoshop kind=n numbers=e
say Photoshop Photoshop f "o: t O S O p / f "o: t O S O p
entry Excel
  noun m Excel Excel kind=n numbers=e
say Excel Excel "E: k s E l / "E: k s E l
entry PowerPoint
  noun m PowerPoint PowerPoint kind=n numbers=e
say PowerPoint PowerPoint p "a: w E r p O j n t / p "a: w E r p O j n t
entry Bluetooth
  noun m Bluetooth Bluetooth kind=n numbers=e
say Bluetooth Bluetooth b l "u: t u t / b l "u: t u t
entry Huawei
  noun m Huawei Huawei kind=n numbers=e
say Huawei Huawei x u "a: v E j / x u "a: v E j
say Intel Intel "i: n t E l / "i: n t E l
entry Boeing
  noun m Boeing Boeing kind=n numbers=e
say Boeing Boeing b "o: i N k / b "o: i N g
entry Airbus
  noun m Airbus Airbus kind=n numbers=e
say Airbus Airbus "E: r b u s / "E: r b u s
entry Uber
  noun m Uber Uberj kind=n numbers=e
say Uber Uberj "u: b E r / "u: b E r j
say Renault Renault r E n "o: / r E n "o: j
say Peugeot Peugeot p E Z "o: / p E Z "o: j
entry Brexit
  noun m Brexit Brexit kind=n numbers=e
say Brexit Brexit b r "E: k s i t / b r "E: k s i t
entry Bayern
  noun m Bayern Bayern kind=n numbers=e
say Bayern Bayern b "a: j E r n / b "a: j E r n
entry Arsenal
  noun m Arsenal Arsenal kind=n numbers=e
say Arsenal Arsenal "a: r s E n a l / "a: r s E n a l
entry Juventus
  noun m Juventus Juventus kind=n numbers=e
say Juventus Juventus j u v "E: n t u s / j u v "E: n t u s
entry Chelsea
  noun m Chelsea - indeclinable kind=n numbers=e
say Chelsea - tS "E: l s i
say Liverpool Liverpool l "i: v E r p u l / l "i: v E r p u l
say Manchester Manchester m "E: n tS E s t E r / m "E: n tS E s t E r
say Hollywood Hollywood x "o: l i v u t / x "o: l i v u d
say Washington Washington v "o: S i n k t O n / v "o: S i n k t O n
entry Trump
  noun m Trump Trump animate kind=n numbers=e
say Trump Trump t r "a: m p / t r "a: m p
entry Biden
  noun m Biden Bidn animate kind=n numbers=e
say Biden Bidn b "a: j d E n / b "a: j d n
entry Macron
  noun m Macron Macron animate kind=n numbers=e
say Macron Macron m a k r "o: n / m a k r "o: n
entry Merkel
  noun z Merkel - indeclinable kind=n numbers=e
say Merkel - m "E: r k E l
say Johnson Johnson dZ "o: n s O n / dZ "o: n s O n
say Musk Musk m "a: s k / m "a: s k
entry Zuckerberg
  noun m Zuckerberg Zuckerberg animate kind=n numbers=e
say Zuckerberg Zuckerberg ts "u: k E r b E r k / ts "u: k E r b E r g
entry Gates
  noun m Gates Gates animate kind=n numbers=e
say Gates Gates g "E: j t s / g "E: j t s
say Jobs Jobs dZ "O p s / dZ "O b s
entry Scholz
  noun m Scholz Scholz animate kind=n numbers=e
say Scholz Scholz S "o: l ts / S "o: l ts
say Shakespeare Shakespear S "e: k s p i r / S "e: k s p i r
say Churchill Churchill tS "E: r tS i l / tS "E: r tS i l
say Beethoven Beethoven b "e: t O v E n / b "e: t O v E n
say Mozart Mozart m "o: ts a r t / m "o: ts a r t
say Einstein Einstein "a: j n S t a j n / "a: j n S t a j n
say Schumacher Schumacher S "u: m a x E r / S "u: m a x E r j
say Hamilton Hamilton x "E: m i l t O n / x "E: m i l t O n
say Kennedy Kennedy k "E: n E d i / k "E: n E d i j
say Bush Bush b "u: S / b "u: S
say Harris Harris x "E: r i s / x "E: r i s
say George George dZ "O: r dZ / dZ "O: r dZ
say Michael Michael m "a: j k E l / m "a: j k E l
say John John dZ "O n / dZ "O n
entry Verstappen
  noun m Verstappen Verstappen animate kind=n numbers=e
say Verstappen Verstappen f E r S t "a: p E n / f E r S t "a: p E n
entry Netanyahu
  noun m Netanyahu Netanyahuj animate kind=n numbers=e
say Netanyahu Netanyahuj n E t a n j "a: x u / n E t a n j "a: x u j
entry software
  noun m software softwarej
say software softwarej s "O f t v E r / s "O f t v E r j
entry hardware
  noun m hardware hardwarej
say hardware hardwarej x "a: r d v E r / x "a: r d v E r j
entry weekend
  noun m weekend weekend
say weekend weekend v "i: k E n t / v "i: k E n d
entry design
  noun m design design
say design design d i z "a: j n / d i z "a: j n
entry fitness
  noun m fitness fitness
say fitness fitness f "i: t n E s / f "i: t n E s
entry email
  noun m email email
say email email "i: m E j l / "i: m E j l
entry hashtag
  noun m hashtag hashtag
say hashtag hashtag x "E: S t E k / x "E: S t E g
entry podcast
  noun m podcast podcast
say podcast podcast p "O t k a s t / p "O d k a s t
say marketing marketing m "a: r k E t i N k / m "a: r k E t i N g
say jazz jazz dZ "E: s / dZ "E: z
say zda - z E d E "a:
say EU - E "u:
say rtv - E r t E v "e:
say DDV - d E d E v "e:
say BDP - b E d E p "e:
say lds - E l d E "E: s
say RS - E r "E: s
say ECB - E ts E b "e:
say OECD - O E ts E d "e:
entry TV
  noun z TV - indeclinable kind=o numbers=e
say TV - t E v "e:
say NATO NAT n "a: t O / n "a: t
entry SDS
  noun z SDS - indeclinable kind=n numbers=e
say SDS - E s d E "E: s
entry NLB
  noun z NLB - indeclinable kind=n numbers=e
say NLB - E n E l b "e:
entry OZN
  noun z OZN - indeclinable kind=n numbers=e
say OZN - O z E "E: n
entry ZZZS
  noun m ZZZS - indeclinable kind=n numbers=e
say ZZZS - z E z E z E "E: s
entry NKBM
  noun z NKBM - indeclinable kind=n numbers=e
say NKBM - E n k a b E "E: m
entry KPK
  noun z KPK - indeclinable kind=n numbers=e
say KPK - k a p E k "a:
entry DZ
  noun m DZ - indeclinable kind=n numbers=e
say DZ - d E z "e:
entry NSi
  noun z NSi - indeclinable kind=n numbers=e
say NSi - E n E s "i:
entry NIJZ
  noun m NIJZ - indeclinable kind=n numbers=e
say NIJZ - E n i j E z "e:
entry UKC
  noun m UKC - indeclinable kind=n numbers=e
say UKC - u k a ts "e:
entry CD
  noun m CD - indeclinable kind=n numbers=e
say CD - ts E d "e:
entry DVD
  noun m DVD - indeclinable kind=n numbers=e
say DVD - d E v E d "e:
entry PC
  noun m PC - indeclinable kind=n numbers=e
say PC - p E ts "e:
entry USB
  noun m USB - indeclinable kind=n numbers=e
say USB - u E s b "e:
entry PDF
  noun m PDF - indeclinable kind=n numbers=e
say PDF - p E d E "E: f
entry SMS
  noun m SMS - indeclinable kind=n numbers=e
say SMS - E s E m "E: s
entry GPS
  noun m GPS - indeclinable kind=n numbers=e
say GPS - g E p E "E: s
entry EKG
  noun m EKG - indeclinable kind=n numbers=e
say EKG - E k a g "e:
entry HIV
  noun m HIV - indeclinable kind=n numbers=e
say HIV - x a i v "e:
entry BBC
  noun z BBC - indeclinable kind=n numbers=e
say BBC - b E b E ts "e:
entry CNN
  noun z CNN - indeclinable kind=n numbers=e
say CNN - ts E E n "E: n
entry FBI
  noun m FBI - indeclinable kind=n numbers=e
say FBI - E f b E "i:
entry CIA
  noun z CIA - indeclinable kind=n numbers=e
say CIA - ts E i "a:
entry NBA
  noun z NBA - indeclinable kind=n numbers=e
say NBA - E n b E "a:
entry NHL
  noun z NHL - indeclinable kind=n numbers=e
say NHL - E n x a "E: l
entry ATP
  noun z ATP - indeclinable kind=n numbers=e
say ATP - a t E p "e:
entry KZS
  noun z KZS - indeclinable kind=n numbers=e
say KZS - k a z E "E: s
entry NZS
  noun z NZS - indeclinable kind=n numbers=e
say NZS - E n z E "E: s
entry ZRSZ
  noun m ZRSZ - indeclinable kind=n numbers=e
say ZRSZ - z E E r E s z "e:
entry BMW
  noun m BMW - indeclinable kind=n numbers=e
say BMW - b E E m v "e:
entry SD
  noun z SD - indeclinable kind=n numbers=e
say SD - E s d "e:
entry SLS
  noun z SLS - indeclinable kind=n numbers=e
say SLS - E s E l "E: s
entry DUTB
  noun z DUTB - indeclinable kind=n numbers=e
say DUTB - d E u t E b "e:
entry SAZU
  noun z SAZU - indeclinable kind=n numbers=e
say SAZU - s "a: z u
entry URSZR
  noun z URSZR - indeclinable kind=n numbers=e
say URSZR - u E r E s z E "E: r
entry LGBT
  noun z LGBT - indeclinable kind=n numbers=e
say LGBT - E l g E b E t "e:
entry DNK
  noun z DNK - indeclinable kind=n numbers=e
say DNK - d E E n k "a:
entry SPV
  noun z SPV - indeclinable kind=n numbers=e
say SPV - E s p E v "e:
entry OŠ
  noun z OŠ - indeclinable kind=n numbers=e
say OŠ - O "E: S
say James James dZ "E: j m s / dZ "E: j m s
say Charles Charles tS "a: r l s / tS "a: r l s
say William William v "i: l j a m / v "i: l j a m
entry Spotify
  noun m Spotify Spotifyj kind=n numbers=e
say Spotify Spotifyj s p "O t i f a j / s p "O t i f a j
entry Adobe
  noun m Adobe Adobej kind=n numbers=e
say Adobe Adobej a d "o: b i / a d "o: b i j
entry Sony
  noun m Sony Sonyj kind=n numbers=e
say Sony Sonyj s "o: n i / s "o: n i j
entry Nvidia
  noun z Nvidia Nvidi kind=n numbers=e
say Nvidia Nvidi E n v "i: d i j a / E n v "i: d i j
entry IBM
  noun m IBM - indeclinable kind=n numbers=e
say IBM - i b E "E: m
entry AMD
  noun m AMD - indeclinable kind=n numbers=e
say AMD - a E m d "e:
entry LG
  noun m LG - indeclinable kind=n numbers=e
say LG - E l g "e:
entry PSG
  noun m PSG - indeclinable kind=n numbers=e
say PSG - p E E s g "e:
entry ChatGPT
  noun m ChatGPT - indeclinable kind=n numbers=e
say ChatGPT - tS E t g E p E t "e:
