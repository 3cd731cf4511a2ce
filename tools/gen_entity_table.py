#!/usr/bin/env python3
"""Writes base/entity_table.inc: the SGML character entities of 8-bit text.

The table holds the entity names the language library reads and writes, in
byte order (the binary search of DajZnakEntitete relies on it), each with one
UTF-16 unit. The code of a name comes, in this order of precedence, from:

1. FIXED below: the letters of the system's phonetic notation (U+E000 to
   U+E007 and the schwa, o with caron), the names of ASCII characters, the
   apostrophe (U+02BC, the modifier letter, so that no name writes U+0027),
   quotation marks, dashes, spaces and a few Greek variants whose published
   codes differ between editions;
2. the HTML 4 entity sets (HTMLlat1, HTMLspecial, HTMLsymbol);
3. the ISO 8879 entity sets in their XML form, which give each name as a
   character reference;
4. a bold Greek name "b.x" takes the code of the ordinary letter "x" (the
   bold face is lost in one unit), except b.omega, fixed to U+03CE.

Sources 2 and 3 are the files of Debian's sgml-data package; the script runs
only when the table is to be regenerated (`apt-get install sgml-data`, then
`python3 tools/gen_entity_table.py` from the repository root), and the build
uses the committed output.
"""
import re
import sys

HTML_DIR = "/usr/share/sgml/html/entities"
HTML_SETS = ["HTMLlat1", "HTMLspecial", "HTMLsymbol"]
ISO_DIR = "/usr/share/xml/entities/xml-iso-entities-8879.1986"
ISO_SETS = ["ISOamsa", "ISOamsb", "ISOamsc", "ISOamsn", "ISOamso", "ISOamsr",
            "ISObox", "ISOcyr1", "ISOcyr2", "ISOdia", "ISOgrk1", "ISOgrk2",
            "ISOgrk3", "ISOgrk4", "ISOlat1", "ISOlat2", "ISOnum", "ISOpub",
            "ISOtech"]

# Every name of the table, in byte order.
NAMES = """
AElig Aacgr Aacute Abreve Acirc Acy Agr Agrave Alpha Amacr Aogon Aring
Atilde Auml Barwed Bcy Beta Bgr CHcy Cacute Cap Ccaron Ccedil Ccirc Cdot Chi
Cup DJcy DScy DZcy Dagger Dcaron Dcy Delta Dgr Dot DotDot Dstrok EEacgr EEgr
ENG ETH Eacgr Eacute Ecaron Ecirc Ecy Edot Egr Egrave Emacr Eogon Epsilon
Eta Euml Fcy GJcy Gamma Gbreve Gcedil Gcirc Gcy Gdot Gg Ggr Gt HARDcy Hcirc
Hstrok IEcy IJlig IOcy Iacgr Iacute Icirc Icy Idigr Idot Igr Igrave Imacr
Iogon Iota Itilde Iukcy Iuml Jcirc Jcy Jsercy Jukcy KHcy KHgr KJcy Kappa
Kcedil Kcy Kgr LJcy Lacute Lambda Larr Lcaron Lcedil Lcy Lgr Ll Lmidot
Lstrok Lt Mcy Mgr Mu NJcy Nacute Ncaron Ncedil Ncy Ngr Ntilde Nu OElig
OHacgr OHgr Oacgr Oacute Ocaron Ocirc Ocy Odblac Ogr Ograve Omacr Omega
Omicron Oslash Otilde Ouml PHgr PSgr Pcy Pgr Phi Pi Prime Psi Racute Rarr
Rcaron Rcedil Rcy Rgr Rgrave Rho SHCHcy SHcy SOFTcy Sacute Scaron Scedil
Scirc Scy Sgr Sigma Sub Sup THORN THgr TSHcy TScy Tau Tcaron Tcedil Tcy Tgr
Theta Tstrok Uacgr Uacute Ubrcy Ubreve Ubring Ucirc Ucy Udblac Udigr Ugr
Ugrave Umacr Uogon Upsi Upsilon Uring Utilde Uuml Vcy Vdash Verbar Vvdash
Wcirc Xgr Xi YAcy YIcy YUcy Yacute Ycirc Ycy Yuml ZHcy Zacute Zcaron Zcy
Zdot Zeta Zgr aacgr aacute abreve acirc acute acy aelig agr agrave alefsym
aleph alpha amacr amalg amp and ang ang90 angmsd angsph angst aogon ap ape
apos aring ast asymp atilde auml b.Delta b.Gamma b.Lambda b.Omega b.Phi b.Pi
b.Psi b.Sigma b.Theta b.Upsi b.Xi b.alpha b.beta b.chi b.delta b.epsi
b.epsis b.epsiv b.eta b.gamma b.gammad b.iota b.kappa b.kappav b.lambda b.mu
b.nu b.omega b.phis b.phiv b.pi b.piv b.psi b.rho b.rhov b.sigma b.sigmav
b.tau b.thetas b.thetav b.upsi b.xi b.zeta barwed bcong bcy bdquo becaus
bepsi bernou beta beth bgr blank blk12 blk14 blk34 block bottom bowtie boxDL
boxDR boxDl boxDr boxH boxHD boxHU boxHd boxHu boxUL boxUR boxUl boxUr boxV
boxVH boxVL boxVR boxVh boxVl boxVr boxdL boxdR boxdl boxdr boxh boxhD boxhU
boxhd boxhu boxuL boxuR boxul boxur boxv boxvH boxvL boxvR boxvh boxvl boxvr
bprime breve brvbar bsim bsime bsol bull bump bumpe cacute cap caret caron
ccaron ccedil ccirc cdot cedil cent chcy check chi cir circ cire clubs colon
colone comma commat comp compfn cong conint coprod copy copysr crarr cross
cuepr cuesc cularr cup cupre curarr curren cuvee cuwed dArr dagger daleth
darr darr2 dash dashv dblac dcaron dcy deg delta dgr dharl dharr diam diams
die divide divonx djcy dlarr dlcorn dlcrop dollar dot drarr drcorn drcrop
dscy dstrok dtri dtrif dzcy eDot eacgr eacute ecaron ecir ecirc ecolon ecy
edot eeacgr eegr efDot egr egrave egs ell els emacr empty emsp emsp13 emsp14
eng ensp eogon epsi epsilon epsis equals equiv erDot esdot eta eth euml euro
excl exist fcy female ffilig fflig ffllig filig flat fllig fnof forall fork
frac12 frac13 frac14 frac15 frac16 frac18 frac23 frac25 frac34 frac35 frac38
frac45 frac56 frac58 frac78 frasl frown gE gacute gamma gammad gbreve gcedil
gcirc gcy gdot ge gel ges ggr gimel gjcy gl gnE gne gnsim grave gsdot gsim
gt gvnE hArr hairsp half hamilt hardcy harr harrw hcirc hearts hellip horbar
hstrok hybull hyphen iacgr iacute icirc icy idiagr idigr iecy iexcl iff igr
igrave ijlig imacr image incare infin inodot int intcal iocy iogon iota
iquest isin itilde iukcy iuml jcirc jcy jsercy jukcy kappa kappav kcedil kcy
kgr kgreen khcy khgr kjcy lAarr lArr lE lacute lagran lambda lang laquo larr
larr2 larrhk larrlp larrtl lcaron lcedil lceil lcub lcy ldot ldquo ldquor le
leg les lfloor lg lgr lhard lharu lhblk ljcy lmidot lnE lne lnsim lowast
lowbar loz lozf lpar lrarr2 lrhar2 lrm lsaquo lsh lsim lsqb lsquo lsquor
lstrok lt lthree ltimes ltri ltrie ltrif lvnE macr male malt map marker mcy
mdash mgr micro mid middot minus minusb mldr mnplus models mu mumap nVDash
nVdash nabla nacute nap napos natur nbsp ncaron ncedil ncong ncy ndash ne
nearr nequiv nexist nge nges ngr ngt nhArr nharr ni njcy nlArr nlarr nldr
nle nles nlt nltri nltrie nmid not notin npar npr npre nrArr nrarr nrtri
nrtrie nsc nsce nsim nsime nspar nsub nsubE nsube nsup nsupE nsupe ntilde nu
num numero numsp nvDash nvdash nwarr oS oacgr oacute oast ocaron ocir ocirc
ocy odash odblac odot oelig ogon ogr ograve ohacgr ohgr ohm olarr oline
omacr omega omicron ominus oplus or orarr order ordf ordm oslash osol otilde
otimes ouml par para part pcy percnt period permil perp pgr phgr phi phis
phiv phmmat phone pi piv planck plus plusb plusdo plusmn pound pr pre prime
prnsim prod prop prsim psgr psi puncsp quest quot rAarr rArr racute radic
rang raquo rarr rarr2 rarrhk rarrlp rarrtl rarrw rcaron rcedil rceil rcub
rcy rdquo rdquor real rect reg rfloor rgr rgrave rhard rharu rho rhov ring
rlarr2 rlhar2 rlm rpar rsaquo rsh rsqb rsquo rsquor rthree rtimes rtri rtrie
rtrif rx sacute samalg sbquo sbsol sc scaron sccue sce scedil schwa
schwaacute schwadgrave schwagrave schwamacr scirc scnsim scsim scy sdot
sdotb sect semi setmn sext sfgr sfrown sgr sharp shchcy shcy shy sigma
sigmaf sigmav sim sime smile softcy sol spades spar sqcap sqcup sqsub sqsube
sqsup sqsupe squ square squf ssetmn ssmile sstarf star starf sub subE sube
subnE subne sum sung sup sup1 sup2 sup3 supE supe supnE supne szlig target
tau tcaron tcedil tcy tdot telrec tgr there4 theta thetas thetasym thetav
thgr thinsp thkap thksim thorn tilde times timesb top tprime trade trie tscy
tshcy tstrok twixt uArr uacgr uacute uarr uarr2 ubrcy ubreve ubring ucirc
ucy udblac udiagr udigr ugr ugrave uharl uharr uhblk ulcorn ulcrop umacr uml
uogon uplus upsi upsih upsilon urcorn urcrop uring utilde utri utrif uuml
vArr vDash varr vcy vdash veebar vellip verbar vltri vprime vprop vrtri
vsubnE vsubne vsupnE vsupne wcirc wedgeq weierp wreath xcirc xdtri xgr xhArr
xharr xi xlArr xrArr xutri yacute yacy ycirc ycy yen yicy yucy yuml zacute
zcaron zcy zdot zeta zgr zhcy zwj zwnj
""".split()

FIXED = {
    # Letters of the phonetic notation.
    "schwa": 0x0259, "schwagrave": 0xE000, "schwaacute": 0xE001,
    "schwamacr": 0xE002, "schwadgrave": 0xE003, "ubring": 0xE004,
    "Ubring": 0xE005, "rgrave": 0xE006, "Rgrave": 0xE007,
    "ocaron": 0x01D2, "Ocaron": 0x01D1,
    # ASCII characters.
    "excl": 0x21, "quot": 0x22, "num": 0x23, "dollar": 0x24, "percnt": 0x25,
    "amp": 0x26, "lpar": 0x28, "rpar": 0x29, "ast": 0x2A, "plus": 0x2B,
    "comma": 0x2C, "hyphen": 0x2D, "period": 0x2E, "sol": 0x2F,
    "colon": 0x3A, "semi": 0x3B, "lt": 0x3C, "equals": 0x3D, "gt": 0x3E,
    "quest": 0x3F, "commat": 0x40, "lsqb": 0x5B, "bsol": 0x5C,
    "sbsol": 0x5C, "rsqb": 0x5D, "lowbar": 0x5F, "grave": 0x60,
    "lcub": 0x7B, "verbar": 0x7C, "rcub": 0x7D,
    "apos": 0x02BC,
    # Quotation marks.
    "lsquo": 0x2018, "rsquo": 0x2019, "sbquo": 0x201A, "lsquor": 0x201A,
    "rsquor": 0x2018, "ldquo": 0x201C, "rdquo": 0x201D, "bdquo": 0x201E,
    "ldquor": 0x201E, "rdquor": 0x201C, "laquo": 0x00AB, "raquo": 0x00BB,
    "lsaquo": 0x2039, "rsaquo": 0x203A,
    # Dashes, ellipses, spaces.
    "ndash": 0x2013, "mdash": 0x2014, "dash": 0x2010, "horbar": 0x2015,
    "minus": 0x2212, "hellip": 0x2026, "mldr": 0x2026, "nldr": 0x2025,
    "shy": 0x00AD, "nbsp": 0x00A0, "ensp": 0x2002, "emsp": 0x2003,
    "thinsp": 0x2009,
    # Others.
    "euro": 0x20AC, "epsis": 0x220A, "thetas": 0x03B8, "phis": 0x03C6,
    "phiv": 0x03D5, "b.omega": 0x03CE,
    # Latin small g with cedilla: in the Latin 2 set, missing from its XML form.
    "gcedil": 0x0123,
}

ENTITY = re.compile(r'<!ENTITY\s+([A-Za-z0-9.]+)\s+(?:CDATA\s+)?"([^"]*)"')
REFERENCE = re.compile(r"&#(x[0-9A-Fa-f]+|[0-9]+);")


def read_set(path):
    """Name -> list of code points of an entity set file."""
    codes = {}
    with open(path, encoding="latin-1") as f:
        text = f.read()
    for name, value in ENTITY.findall(text):
        # "<" and "&" are written as "&#38;#60;" in the XML sets.
        value = value.replace("&#38;#", "&#")
        points = [int(r[1:], 16) if r[0] == "x" else int(r)
                  for r in REFERENCE.findall(value)]
        codes.setdefault(name, points)
    return codes


def published_codes():
    html, iso = {}, {}
    for s in HTML_SETS:
        for k, v in read_set("%s/%s.ent" % (HTML_DIR, s)).items():
            html.setdefault(k, v)
    for s in ISO_SETS:
        for k, v in read_set("%s/%s.ent" % (ISO_DIR, s)).items():
            iso.setdefault(k, v)
    return html, iso


def one_unit(name, points):
    if len(points) != 1 or not 0 < points[0] <= 0xFFFF:
        sys.exit("%s: not one UTF-16 unit: %r" % (name, points))
    return points[0]


def table():
    assert len(NAMES) == 1003, len(NAMES)
    encoded = [n.encode("ascii") for n in NAMES]
    assert all(a < b for a, b in zip(encoded, encoded[1:])), "names out of order"
    html, iso = published_codes()

    def code(name):
        if name in FIXED:
            return FIXED[name]
        if name in html:
            return one_unit(name, html[name])
        if name.startswith("b."):
            return code(name[2:])
        if name in iso:
            return one_unit(name, iso[name])
        sys.exit("%s: no code in the entity sets" % name)

    return [(n, code(n)) for n in NAMES]


def main(path):
    rows = table()
    distinct = len({c for _, c in rows})
    with open(path, "w", encoding="ascii") as out:
        out.write("// Generated by tools/gen_entity_table.py; do not edit.\n")
        out.write("// %d names in byte order, %d distinct codes.\n" % (len(rows), distinct))
        for name, c in rows:
            out.write('    {"%s", 0x%04X},\n' % (name, c))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "base/entity_table.inc")
