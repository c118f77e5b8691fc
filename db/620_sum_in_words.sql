-- Currencies and the templates of amounts in words.
--
-- A template is a list of lines key=form1;form2;...: One (1 to 9 in the gender of millions and
-- billions, then 1 and 2 in the gender of units and thousands, then zero), Ten (10 to 19), Twen (20
-- to 90), Hndr (100 to 900), Thou, Mill, Bill, Currency and Cop (the hundredth part), the last five
-- in the forms for one, for two to four and for five and more. Units share the forms of "one" and
-- "two" with the thousands, so a Slavic template needs a currency of the thousands' (feminine)
-- gender: the hryvnia. English has no such forms and takes any currency.

insert into DIC_ADDITIONAL_FEATURES_GRP (ID, PARENT_ID, NAME, MARK) values (1, null, 'Валюты', 'CURR');
insert into DIC_ADDITIONAL_FEATURES_GRP (ID, PARENT_ID, NAME, MARK) values (2, 1, 'Валюта', 'AF1');

insert into DIC_ADDITIONAL_FEATURES (ID, GRP_ID, VAL) values (1, 2, 'UAH');
insert into DIC_ADDITIONAL_FEATURES (ID, GRP_ID, VAL) values (2, 2, 'USD');

insert into SYS_SUM_IN_WORDS (LNG_ID, CURR_ID, COMMENT, TEXT) values (1, 1, 'Гривна, русский',
'One=один;два;три;четыре;пять;шесть;семь;восемь;девять;одна;две;ноль
Ten=десять;одиннадцать;двенадцать;тринадцать;четырнадцать;пятнадцать;шестнадцать;семнадцать;восемнадцать;девятнадцать
Twen=двадцать;тридцать;сорок;пятьдесят;шестьдесят;семьдесят;восемьдесят;девяносто
Hndr=сто;двести;триста;четыреста;пятьсот;шестьсот;семьсот;восемьсот;девятьсот
Thou=тысяча;тысячи;тысяч
Mill=миллион;миллиона;миллионов
Bill=миллиард;миллиарда;миллиардов
Currency=гривна;гривны;гривен
Cop=копейка;копейки;копеек');

insert into SYS_SUM_IN_WORDS (LNG_ID, CURR_ID, COMMENT, TEXT) values (2, 1, 'Гривня, українська',
'One=один;два;три;чотири;п''ять;шість;сім;вісім;дев''ять;одна;дві;нуль
Ten=десять;одинадцять;дванадцять;тринадцять;чотирнадцять;п''ятнадцять;шістнадцять;сімнадцять;вісімнадцять;дев''ятнадцять
Twen=двадцять;тридцять;сорок;п''ятдесят;шістдесят;сімдесят;вісімдесят;дев''яносто
Hndr=сто;двісті;триста;чотириста;п''ятсот;шістсот;сімсот;вісімсот;дев''ятсот
Thou=тисяча;тисячі;тисяч
Mill=мільйон;мільйони;мільйонів
Bill=мільярд;мільярди;мільярдів
Currency=гривня;гривні;гривень
Cop=копійка;копійки;копійок');

insert into SYS_SUM_IN_WORDS (LNG_ID, CURR_ID, COMMENT, TEXT) values (3, 1, 'Hryvnia, English',
'One=one;two;three;four;five;six;seven;eight;nine;one;two;zero
Ten=ten;eleven;twelve;thirteen;fourteen;fifteen;sixteen;seventeen;eighteen;nineteen
Twen=twenty;thirty;forty;fifty;sixty;seventy;eighty;ninety
Hndr=one hundred;two hundred;three hundred;four hundred;five hundred;six hundred;seven hundred;eight hundred;nine hundred
Thou=thousand;thousand;thousand
Mill=million;million;million
Bill=billion;billion;billion
Currency=hryvnia;hryvnias;hryvnias
Cop=kopiyka;kopiykas;kopiykas');

insert into SYS_SUM_IN_WORDS (LNG_ID, CURR_ID, COMMENT, TEXT) values (3, 2, 'US dollar, English',
'One=one;two;three;four;five;six;seven;eight;nine;one;two;zero
Ten=ten;eleven;twelve;thirteen;fourteen;fifteen;sixteen;seventeen;eighteen;nineteen
Twen=twenty;thirty;forty;fifty;sixty;seventy;eighty;ninety
Hndr=one hundred;two hundred;three hundred;four hundred;five hundred;six hundred;seven hundred;eight hundred;nine hundred
Thou=thousand;thousand;thousand
Mill=million;million;million
Bill=billion;billion;billion
Currency=dollar;dollars;dollars
Cop=cent;cents;cents');

