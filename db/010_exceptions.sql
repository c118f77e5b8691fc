-- Business errors of stored procedures and triggers. The text carries message keys in [%...%] brackets
-- that the program resolves into the user's language.
create exception RAISE$ERROR 'error';
